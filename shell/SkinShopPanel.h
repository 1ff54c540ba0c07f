#pragma once
// The coat shop: coats bought with coins and worn one at a time. Its item
// rules (the stored states, buying, wearing, the first coat owned and worn at
// the first opening) are shared by the other item shops through `shopitems`.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "shell/BasePanel.h"
#include "shell/SkinItem.h"

namespace engine::ui {
class Text;
}

namespace shopitems {

// The stored state of an item: the key is the prefix and the id ("TovelItemSkin3"); absent reads 0.
int Stored(const std::string& prefix, int id);
// Writes without saving.
void Write(const std::string& prefix, int id, int state);
// Spends the price when the balance covers it; otherwise opens the get-coins offer.
bool Pay(int price);

template <class T>
T* At(const std::vector<engine::Handle<T>>& items, int index) {
    if (index >= 0 && index < static_cast<int>(items.size())) {
        if (T* item = items[static_cast<size_t>(index)].Get()) return item;
    }
    engine::Log::Warning("Shops: no item at position " + std::to_string(index));
    return nullptr;
}

template <class T>
void Refresh(const std::vector<engine::Handle<T>>& items, const std::string& prefix) {
    for (const auto& h : items)
        if (T* item = h.Get()) item->UpdateState(Stored(prefix, item->id));
}

// The first coat is owned and worn from the start.
template <class T>
void FirstOpen(const std::vector<engine::Handle<T>>& items, const std::string& prefix,
               const std::string& currentKey) {
    for (const auto& h : items) {
        T* item = h.Get();
        if (!item) continue;
        if (item->id == 0 && Stored(prefix, 0) == 0) {
            Write(prefix, 0, 2);
            engine::Prefs().SetInt(currentKey, 0);
            engine::Prefs().Save();
        }
        item->UpdateState(Stored(prefix, item->id));
    }
}

// True when bought.
template <class T>
bool Buy(const std::vector<engine::Handle<T>>& items, int index, const std::string& prefix) {
    T* item = At(items, index);
    if (!item || !Pay(item->price)) return false;
    Write(prefix, item->id, 1);
    engine::Prefs().Save();
    return true;
}

// One item in use at most.
template <class T>
void Use(const std::vector<engine::Handle<T>>& items, int index, const std::string& prefix,
         const std::string& currentKey) {
    T* chosen = At(items, index);
    if (!chosen) return;
    for (const auto& h : items)
        if (T* item = h.Get(); item && Stored(prefix, item->id) == 2) Write(prefix, item->id, 1);
    Write(prefix, chosen->id, 2);
    engine::Prefs().SetInt(currentKey, chosen->id);
    engine::Prefs().Save();
    Refresh(items, prefix);
}

}  // namespace shopitems

class SkinShopPanel : public BasePanel {
public:
    void Init() override;
    void ShowPanel() override;
    void HidePanel(Callback cellBack) override;

    void Buy(int index);
    void Use(int index);
    void RefItem();
    void ChangeCoins();

    engine::Handle<engine::ui::Text> coins;
    engine::Handle<engine::ui::Button> CloseBtn;
    engine::Handle<engine::ui::Button> GetCoinsBtn;
    std::vector<engine::Handle<SkinItem>> skinItems;
    std::string SaveSkinName = "TovelItemSkin";
    std::string SaveCurrentSkinName = "CurrentTovelSkinNum";

protected:
    // Hides this panel through the shell panel manager, by its own class.
    virtual void Close();
};
