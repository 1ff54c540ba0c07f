// The live lists keep enabling order through any mix of removals, re-adds and
// components that went without being removed, and never hand out an emptied slot.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/RenderRegistry.h"

namespace {

struct Item : engine::Object {
    char name;
    explicit Item(char name) : name(name) {}
};

// What a reader sees: the live entries' names, in order; '?' for an emptied slot.
std::string Seen(const engine::LiveList<Item>& list) {
    std::string out;
    for (const auto& h : list.Items()) {
        if (h.Alive()) out += h->name;
        if (h == engine::Handle<Item>()) out += '?';
    }
    return out;
}

TEST(LiveList, RemovalsKeepTheOthersInOrderAndReAddsGoToTheEnd) {
    std::vector<std::unique_ptr<Item>> items;
    for (char c : std::string("abcdefgh"))
        items.push_back(std::make_unique<Item>(c));
    auto at = [&](char c) { return items[static_cast<size_t>(c - 'a')].get(); };
    engine::LiveList<Item> list;
    struct Step {
        char op;  // + add, - remove
        std::string names;
        std::string seen;
    };
    // Enough removals in a row that the slots are closed up between reads, too.
    const Step steps[] = {
        {'+', "abcdefgh", "abcdefgh"}, {'-', "b", "acdefgh"}, {'+', "b", "acdefghb"},
        {'+', "ac", "acdefghb"},       {'-', "cefg", "adhb"}, {'-', "dh", "ab"},
        {'+', "hc", "abhc"},           {'-', "abhc", ""},     {'+', "gd", "gd"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(1, s.op) + s.names);
        for (char c : s.names) {
            if (s.op == '+') list.Add(at(c));
            if (s.op == '-') list.Remove(at(c));
        }
        EXPECT_EQ(Seen(list), s.seen);
        EXPECT_EQ(list.Size(), s.seen.size());
        for (char c : std::string("abcdefgh"))
            EXPECT_EQ(list.Contains(at(c)), s.seen.find(c) != std::string::npos) << c;
    }
}

TEST(LiveList, RemovalsBetweenReadsNeverShowEmptiedSlots) {
    std::vector<std::unique_ptr<Item>> items;
    engine::LiveList<Item> list;
    for (int i = 0; i < 10; ++i) {
        items.push_back(std::make_unique<Item>(static_cast<char>('0' + i)));
        list.Add(items.back().get());
    }
    // Fewer removals than would close the slots up by themselves.
    for (int i : {1, 4, 8})
        list.Remove(items[static_cast<size_t>(i)].get());
    EXPECT_EQ(Seen(list), "0235679");
    list.Add(items[4].get());
    EXPECT_EQ(Seen(list), "02356794");
}

TEST(LiveList, GoneEntriesArePrunedAndAnAddressReusedByANewComponentIsItsOwn) {
    std::optional<Item> reused;
    Item first('a'), last('z');
    engine::LiveList<Item> list;
    reused.emplace('b');
    Item* address = &*reused;
    list.Add(&first);
    list.Add(address);
    list.Add(&last);
    reused.reset();  // gone without being removed
    EXPECT_EQ(Seen(list), "az");
    reused.emplace('c');
    ASSERT_EQ(&*reused, address);
    EXPECT_FALSE(list.Contains(address));
    list.Add(address);
    EXPECT_TRUE(list.Contains(address));
    EXPECT_EQ(Seen(list), "azc");
    list.Add(address);
    EXPECT_EQ(Seen(list), "azc");
    list.Prune();
    EXPECT_EQ(Seen(list), "azc");
    EXPECT_EQ(list.Items().size(), 3u);

    // Gone again and pruned: the list forgets it; the others keep their order.
    reused.reset();
    list.Prune();
    EXPECT_EQ(list.Items().size(), 2u);
    reused.emplace('d');
    list.Remove(address);  // never added: nothing to remove
    list.Add(address);
    list.Remove(&first);
    EXPECT_EQ(Seen(list), "zd");
}

}  // namespace
