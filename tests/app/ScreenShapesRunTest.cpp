// Every view at every screen shape the game supports, read from the scene dumps of headless runs:
// no two controls a player can reach at once overlap, every control and text lies inside the
// screen's safe area, and no text runs out of its box. Per shape, one run of the game scene (the
// menu's tabs, the dialogs, the HUD, the side bar, the game over), one of the home hub (each of
// its panels, the level select, a level with its own HUD), one of the shell's road (the logout,
// the red-packet rain, the loading screens, a won and a lost level, the apology bag) and one of
// the start screen open the views one after another. The tall phones (and one 4:3 tablet) get a
// notch's side inset from the channel and a home bar from the platform. The channel turns on every
// button it can, so each window is checked at its fullest.
// SW_KEEP_TEST_DIRS=1 keeps a screenshot of every view in the test's folder; SW_SHAPES_LANG=en|zh
// runs every shape in that language (to look at each shape in both).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/prefs/PreferenceStore.h"
#include "tests/support/RunGame.h"
#include "tests/support/TestPaths.h"

namespace {

using nlohmann::json;
using testsupport::ReadFile;
using testsupport::RunGame;

struct Shape {
    int width;
    int height;
    const char* lang;
    bool cutouts;  // a notch or camera at the sides, a home bar at the bottom
};

const char* LangOf(const Shape& s) {
    const char* lang = std::getenv("SW_SHAPES_LANG");
    return lang ? lang : s.lang;
}

void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.width << "x" << s.height << " " << LangOf(s) << (s.cutouts ? " with cutouts" : "");
}

// The cutouts' insets: the channel's safeSize (canvas units, at both sides) and the platform's
// cutout at the bottom (pixels).
constexpr int ChannelSide = 40;
constexpr int HomeBar = 24;

// A view on screen at a dumped frame, and a node that shows it is really open.
struct View {
    int frame;
    std::string name;
    std::string open;
    // A view without a window of its own over another one (the red-packet rain over the home hub):
    // its texts and controls keep clear of those of the view beneath, which stays in sight.
    std::string over = {};
};

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
    double Right() const { return x + w; }
    double Bottom() const { return y + h; }
};

Rect RectOf(const json& v) {
    return {v[0].get<double>(), v[1].get<double>(), v[2].get<double>(), v[3].get<double>()};
}

std::string Text(const Rect& r) {
    std::ostringstream out;
    out << "[" << static_cast<int>(r.x) << "," << static_cast<int>(r.y) << " " << static_cast<int>(r.w) << "x"
        << static_cast<int>(r.h) << "]";
    return out.str();
}

// --- The scripts -------------------------------------------------------------------------------
// --dt 0.1: a panel's pop-in ends within 4 frames, its drop-out within 5.

// The game scene: a stored record with a level of 1000, a large experience and large points; its
// small vitality ends the first game a few seconds into the battle (about frame 215). The battle
// begins about frame 153; until then the HUD takes no touches.
constexpr const char* GameScript = R"(6 click MsgPanel/Form/Window/OkBtn
12 click Bottom/Upgrades_BTN/Upgrades_BTN
18 click StremgthPanel/BG/Stremgth_BTN/Stremgth_BTN
24 click HintPanelView/Enter_BTN
30 click Bottom/Map_BTN/Map_BTN
36 click Bottom/Setting_BTN/Setting_BTN
42 click Bottom/Menu_BTN/Menu_BTN
48 click MainMenuPanel/Button/Exit_BTN/Exit_BTN
54 click GameExitPanelView/Cancel_BTN
60 click GameStart_BTN/GameStart_BTN
156 click GamePanelView/Exit_BTN
163 click PausePanelView/Cancel_BTN
166 click GamePanelView/DY_BTN
173 click SidebarPanel/Form/Window/CloseBtn
180 click GamePanelView/Exit_BTN
186 click PausePanelView/Cancel_BTN
)";
constexpr int GameFrames = 240;

const std::vector<View>& GameViews() {
    static const std::vector<View> views = {
        {5, "notice over the main menu", "Canvas/MsgPanel/Form/Window/OkBtn"},
        {11, "main menu", "UIRoot/MainMenuView/MainMenuPanel"},
        {17, "upgrades", "UIRoot/MainMenuView/UpgradesPanel"},
        {23, "hint", "UIRoot/HintPanelView/Enter_BTN"},
        {35, "map", "UIRoot/MainMenuView/MapPanel"},
        {41, "settings tab", "UIRoot/MainMenuView/AudioSettingPanel"},
        {53, "exit dialog", "UIRoot/GameExitPanelView/Cancel_BTN"},
        {100, "opening", "UIRoot/GamePanelView/RayCastBg"},
        {155, "HUD", "UIRoot/GamePanelView/Skill/Attack_BTN"},
        {162, "pause", "UIRoot/PausePanelView/Cancel_BTN"},
        {172, "side bar", "Canvas/SidebarPanel/Form/Window/CloseBtn"},
        {235, "game over", "UIRoot/GameOverView/Return_BTN"},
    };
    return views;
}

// The home hub: each step opens a panel, which is dumped when its pop-in is over and then closed.
struct HubStep {
    const char* open;   // a click, a native operation ("native ..."), or nothing
    const char* close;  // a click, or nothing (the next step works inside the panel)
    const char* shown;  // the node that shows the panel
    int wait = 0;       // frames more before the close (a close button that comes later)
};

const std::vector<HubStep>& HubSteps() {
    static const std::vector<HubStep> steps = {
        {nullptr, nullptr, "Canvas/MainPanel/Form"},
        {"CoinBox/CoinsBtn", "GetCoinsPanel/Form/Window/NoBtn", "Canvas/GetCoinsPanel/Form/Window/NoBtn"},
        {"BrawnBox/BrawnBtn", "BrawnPanel/Form/Window/NoBtn", "Canvas/BrawnPanel/Form/Window/NoBtn"},
        {"Grid/SignBtn", "SignPanel/Form/Window/CloseBtn", "Canvas/SignPanel/Form/Window/CloseBtn"},
        {"Grid/ShopBtn", nullptr, "Canvas/GunShopPanel/Form/Window/CloseBtn"},
        {"Tabs/SkinShopBtn", "SkinShopPanel/Form/Window/CloseBtn",
         "Canvas/SkinShopPanel/Form/Window/CloseBtn"},
        {"Tabs/RoleShopBtn", "ShopPanel/Form/Window/CloseBtn", "Canvas/ShopPanel/Form/Window/CloseBtn"},
        {"Tabs/UnlockShopBtn", "UnlockSkinShopPanel/Form/Window/CloseBtn",
         "Canvas/UnlockSkinShopPanel/Form/Window/CloseBtn"},
        {nullptr, "GunShopPanel/Form/Window/CloseBtn", "Canvas/GunShopPanel/Form/Window/CloseBtn"},
        {"Grid/TurnBtn", "TurnPanel/Form/Window/CloseBtn", "Canvas/TurnPanel/Form/Window/CloseBtn"},
        {"Grid/PackBtn", "PackPanel/Form/Window/GetPackBtn", "Canvas/PackPanel/Form/Window/GetPackBtn"},
        {nullptr, "TipsPanel/Form/Window/GetBtn", "Canvas/TipsPanel/Form/Window/GetBtn"},
        {nullptr, "PackPanel/Form/Window/CloseBtn", "Canvas/PackPanel/Form/Window/Received"},
        {"Grid/GirdBtn", "GirdPanel/Form/Window/CloseBtn", "Canvas/GirdPanel/Form/Window/CloseBtn"},
        {"Grid/DrawBtn", "DrawPanel/Form/Window/CloseBtn", "Canvas/DrawPanel/Form/Window/CloseBtn"},
        {"MainPanel/Form/SettingBtn", nullptr, "Canvas/SettingPanel/Form/Window/CloseBtn"},
        {"SettingPanel/Form/Window/ExitBtn", "ExitPanel/Form/Window/NoBtn",
         "Canvas/ExitPanel/Form/Window/NoBtn"},
        {nullptr, "SettingPanel/Form/Window/CloseBtn", "Canvas/SettingPanel/Form/Window/CloseBtn"},
        {"native callAcceptOperate Random props", "FDPanel/Form/Window/CloseBtn",
         "Canvas/FDPanel/Form/Window/OpenBtn", 60},
        {"Play/PlayOneBtn", nullptr, "Canvas/LevelPanel/Form/Window/CloseBtn"},
        {"LevelPanel/Form/Window/UnlockBtn", "UnlockPanel/Form/Window/NoBtn",
         "Canvas/UnlockPanel/Form/Window/NoBtn"},
        {nullptr, "LevelPanel/Form/Window/Pages/Page1/Level1", "Canvas/LevelPanel/Form/Window/CloseBtn"},
    };
    return steps;
}

constexpr int HubStepFrames = 11;

// After the hub's steps: the level's notice, its HUD with the goal line and the shell's pause
// window over it.
struct HubRunPlan {
    std::string script;
    std::vector<View> views;
    int frames = 0;
};

HubRunPlan PlanHub() {
    HubRunPlan plan;
    std::ostringstream script;
    int f = 6;
    for (const HubStep& s : HubSteps()) {
        if (s.open) {
            const std::string open = s.open;
            script << f << (open.starts_with("native ") ? " " : " click ") << open << "\n";
        }
        plan.views.push_back({f + 5, std::string("home hub: ") + s.shown, s.shown});
        if (s.close) script << f + 6 + s.wait << " click " << s.close << "\n";
        f += HubStepFrames + s.wait;
    }
    // The level select's Level1 above loads the level about 64 frames later.
    const int level = f + 40;
    script << level + 4 << " click MsgPanel/Form/Window/OkBtn\n"
           << level + 20 << " click GamePanel/Form/PauseBtn\n"
           << level + 26 << " click PausePanel/Form/Window/ResumeBtn\n";
    plan.views.push_back({level, "level notice", "Canvas/MsgPanel/Form/Window/OkBtn"});
    plan.views.push_back({level + 15, "level HUD", "LevelHud/Goal"});
    plan.views.push_back({level + 25, "shell pause", "Canvas/PausePanel/Form/Window/ResumeBtn"});
    plan.frames = level + 27;
    plan.script = script.str();
    return plan;
}

// The shell's road past the hub: the settings' logout, the red-packet rain (its opening and the
// rain), a level that is won at once (tests/fixtures/shapes: its escape point is the start), the
// next one lost to the short vitality, home again, and the apology bag. No scene of the game holds
// the apology bag; the fixture's root puts it where the random-props operation finds its bag.
constexpr const char* RoadScript = R"(6 click MainPanel/Form/SettingBtn
12 click SettingPanel/Form/Window/LogoutBtn
18 click LogoutPanel/Form/Window/NoBtn
24 click SettingPanel/Form/Window/CloseBtn
30 native callAcceptOperate Lucky bag rain
36 click FDYPanel/Form/OpenForm/Window/OpenBtn
90 click FDYPanel/Form/CloseBtn
100 click Play/PlayOneBtn
110 click LevelPanel/Form/Window/Pages/Page1/Level1
150 click MsgPanel/Form/Window/OkBtn
245 click WinPanel/Form/Window/NextBtn
290 click MsgPanel/Form/Window/OkBtn
350 click LostPanel/Form/Window/HomeBtn
390 native callAcceptOperate Random props
)";
constexpr int RoadFrames = 396;

// Level 1 loads at frame 111 and is won at 237 as its battle begins; level 2 loads at 246 and is
// lost at 339; home loads at 351 and opens at 383.
const std::vector<View>& RoadViews() {
    static const std::vector<View> views = {
        {17, "logout", "Canvas/LogoutPanel/Form/Window/NoBtn"},
        {35, "rain's opening", "Canvas/FDYPanel/Form/OpenForm/Window/OpenBtn"},
        {60, "rain", "Canvas/FDYPanel/Form/FDYForm/Top/Time", "Canvas/MainPanel"},
        {89, "rain with its close button", "Canvas/FDYPanel/Form/CloseBtn", "Canvas/MainPanel"},
        {120, "loading a level", "Canvas/LoadPanel/Form/Bar"},
        {243, "win", "Canvas/WinPanel/Form/Window/NextBtn"},
        {345, "lost", "Canvas/LostPanel/Form/Window/RestartBtn"},
        {360, "loading home", "Canvas/LoadPanel/Form/Bar"},
        {396, "apology bag", "Canvas/ApologizeFDPanel/Form/Window/OpenBtn"},
    };
    return views;
}

// The start screen while its bar fills (it loads "Main" at 3.2 s).
const std::vector<View>& StartViews() {
    static const std::vector<View> views = {{15, "start", "Canvas/StartPanel/Form/Bar"}};
    return views;
}

// --- The checks --------------------------------------------------------------------------------

// The layers of play that are on screen together, whose elements must not overlap each other.
const std::set<std::string> PlayLayers = {"UIRoot/GamePanelView", "Canvas/GamePanel", "MiniMapCircle",
                                          "LevelHud"};

bool Within(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 && inner.Right() <= outer.Right() + 1 &&
           inner.Bottom() <= outer.Bottom() + 1;
}

struct Element {
    std::string path;
    enum Kind { Control, Text, Bar, Box } kind;
    Rect rect;
};

class DumpReader {
public:
    DumpReader(const json& dump, int width, int height) : width(width), height(height) {
        for (const auto& n : dump["nodes"])
            nodes[n["path"].get<std::string>()] = &n;
    }

    const json* Node(const std::string& path) const {
        auto it = nodes.find(path);
        return it == nodes.end() ? nullptr : it->second;
    }

    // Views are the panels of the two UI roots and every other top-level canvas.
    static std::string PanelOf(const std::string& path) {
        const size_t first = path.find('/');
        const std::string root = path.substr(0, first);
        if ((root == "UIRoot" || root == "Canvas" || root == "NativeAdCards") && first != std::string::npos)
            return path.substr(0, path.find('/', first + 1));
        return root;
    }

    std::vector<Element> Elements() const {
        std::vector<Element> out;
        for (const auto& [path, n] : nodes) {
            if (!n->contains("rect")) continue;
            Rect r = RectOf((*n)["rect"]);
            if (r.w < 1 || r.h < 1 || !OnScreenCanvas(path) || Alpha(path) < 0.01) continue;
            // The rain's packets fall in across the edges and over each other on purpose.
            if (PanelOf(path) == "Canvas/FDBtn") continue;
            std::set<std::string> components;
            for (const auto& c : (*n)["components"])
                components.insert(c.get<std::string>());
            const bool control = components.count("Button") || components.count("EasyJoystick") ||
                                 components.count("EventTrigger") ||
                                 (components.count("Slider") && n->value("interactable", false));
            if (control) {
                out.push_back({path, Element::Control, r});
            } else if (components.count("Text") && !n->value("text", std::string()).empty()) {
                out.push_back(
                    {path, Element::Text, n->contains("glyphRect") ? RectOf((*n)["glyphRect"]) : r});
            } else if (components.count("Slider")) {
                out.push_back({path, Element::Bar, r});
            } else if (components.count("Image") && IsPlayBox(path, r)) {
                out.push_back({path, Element::Box, r});
            }
        }
        return out;
    }

    // The pictures that cover all of the safe area: backdrops, which must reach the screen's edges
    // too (a notch or a home bar looks through a backdrop cut at the safe area).
    std::vector<Element> Backdrops(const Rect& safe) const {
        std::vector<Element> out;
        for (const auto& [path, n] : nodes) {
            if (!n->contains("rect") || !OnScreenCanvas(path) || Alpha(path) < 0.01) continue;
            bool image = false;
            for (const auto& c : (*n)["components"])
                image = image || c == "Image";
            const Rect r = RectOf((*n)["rect"]);
            if (image && Within(safe, r)) out.push_back({path, Element::Box, r});
        }
        return out;
    }

    const int width, height;

private:
    // Nodes below a screen canvas (world canvases over the animals are no part of the layout).
    bool OnScreenCanvas(const std::string& path) const {
        for (size_t at = path.find('/');; at = path.find('/', at + 1)) {
            const json* n = Node(path.substr(0, at));
            if (n && n->contains("rect")) {
                bool canvas = false;
                for (const auto& c : (*n)["components"])
                    canvas = canvas || c == "Canvas";
                if (canvas) {
                    const Rect r = RectOf((*n)["rect"]);
                    return r.x == 0 && r.y == 0 && r.w == width && r.h == height;
                }
            }
            if (at == std::string::npos) return false;
        }
    }
    double Alpha(const std::string& path) const {
        double alpha = 1;
        for (size_t at = path.find('/');; at = path.find('/', at + 1)) {
            if (const json* n = Node(path.substr(0, at)); n && n->contains("alpha"))
                alpha *= (*n)["alpha"].get<double>();
            if (at == std::string::npos) return alpha;
        }
    }
    // The boxes of the play layers: pictures right below a layer's root or its safe-area node,
    // smaller than half the screen (a veil over all is no box).
    bool IsPlayBox(const std::string& path, const Rect& r) const {
        const std::string panel = PanelOf(path);
        if (!PlayLayers.count(panel) || r.w * r.h >= 0.5 * width * height) return false;
        const std::string parent = path.substr(0, path.rfind('/'));
        return parent == panel || parent.ends_with("/SafeArea");
    }

    std::map<std::string, const json*> nodes;
};

bool Overlap(const Rect& a, const Rect& b) {
    // A pixel of rounding is no overlap.
    return std::min(a.Right(), b.Right()) - std::max(a.x, b.x) > 1 &&
           std::min(a.Bottom(), b.Bottom()) - std::max(a.y, b.y) > 1;
}

bool Below(const std::string& path, const std::string& ancestor) {
    return path.size() > ancestor.size() && path.starts_with(ancestor) && path[ancestor.size()] == '/';
}

// Which two elements may not overlap: within one view, or across the layers of play; a box only
// against boxes and controls (the bars and texts on a box are its content).
bool MustNotOverlap(const Element& a, const Element& b) {
    if (Below(a.path, b.path) || Below(b.path, a.path)) return false;
    const std::string pa = DumpReader::PanelOf(a.path), pb = DumpReader::PanelOf(b.path);
    if (pa != pb && !(PlayLayers.count(pa) && PlayLayers.count(pb))) return false;
    if (a.kind == Element::Box || b.kind == Element::Box) {
        const auto boxLike = [](const Element& e) {
            return e.kind == Element::Box || e.kind == Element::Control;
        };
        return boxLike(a) && boxLike(b);
    }
    return true;
}

void CheckView(const json& dump, const Shape& shape, const View& view, const Rect& safe) {
    SCOPED_TRACE(view.name + " at frame " + std::to_string(view.frame));
    const DumpReader reader(dump, shape.width, shape.height);
    const json* open = reader.Node(view.open);
    ASSERT_TRUE(open && (*open)["active"].get<bool>())
        << view.open << " is not open: the script missed the view";

    const Rect screen{0, 0, static_cast<double>(shape.width), static_cast<double>(shape.height)};
    for (const Element& e : reader.Backdrops(safe)) {
        EXPECT_TRUE(Within(screen, e.rect))
            << e.path << " " << Text(e.rect) << " covers the safe area but not the screen " << Text(screen);
    }

    const std::vector<Element> elements = reader.Elements();
    for (const Element& e : elements) {
        const bool wholeScreen = e.rect.w >= shape.width - 1 && e.rect.h >= shape.height - 1;
        if (e.kind != Element::Box && !wholeScreen) {
            EXPECT_TRUE(Within(e.rect, safe))
                << e.path << " " << Text(e.rect) << " leaves the safe area " << Text(safe);
        }
        if (e.kind == Element::Text) {
            const json& n = *reader.Node(e.path);
            EXPECT_TRUE(n.value("textFits", true)) << e.path << " \"" << n["text"].get<std::string>()
                                                   << "\" runs out of its box " << Text(RectOf(n["rect"]));
        }
    }
    for (size_t i = 0; i < elements.size(); ++i) {
        for (size_t j = i + 1; j < elements.size(); ++j) {
            const Element &a = elements[i], &b = elements[j];
            if (!MustNotOverlap(a, b)) continue;
            EXPECT_FALSE(Overlap(a.rect, b.rect))
                << a.path << " " << Text(a.rect) << " overlaps " << b.path << " " << Text(b.rect);
        }
    }
    if (view.over.empty()) return;
    const std::string top = DumpReader::PanelOf(view.open);
    const auto inView = [](const Element& e, const std::string& panel) {
        return DumpReader::PanelOf(e.path) == panel &&
               (e.kind == Element::Text || e.kind == Element::Control);
    };
    for (const Element& a : elements) {
        if (!inView(a, top)) continue;
        for (const Element& b : elements) {
            if (!inView(b, view.over)) continue;
            EXPECT_FALSE(Overlap(a.rect, b.rect)) << a.path << " " << Text(a.rect) << " hides " << b.path
                                                  << " " << Text(b.rect) << " beneath it";
        }
    }
}

// --- The runs ----------------------------------------------------------------------------------

// A record whose texts are as long as a player can make them and whose vitality runs out soon.
void StoreLongRecord(const std::filesystem::path& data) {
    std::filesystem::create_directories(data);
    engine::PreferenceStore store(data);
    store.SetString("PLAYERPREFS_PLAYERDATA",
                    R"({"vp_Max":3,"adventurePoints":123456789,"leve":1000,"empirical":999500,)"
                    R"("strengthUI_Max":8,"strengthUI":8,"attackUI_Max":8,"attackUI":7,"staminaUI":3})");
    store.Save();
}

// A wallet past its usual counts: many coins, and more brawns than the maximum (after a video).
void StoreFullWallet(const std::filesystem::path& data) {
    std::filesystem::create_directories(data);
    engine::PreferenceStore store(data);
    store.SetInt("FirstTestValue", 1);
    store.SetInt("TestLevels", 1);
    store.SetInt("TestCoins", 123456789);
    store.SetInt("TestBrawns", 20);
    store.Save();
}

// The full wallet and the short-lived record: a level can be started and lost.
void StoreShortGame(const std::filesystem::path& data) {
    StoreFullWallet(data);
    StoreLongRecord(data);
}

// The platform's cutout through the desktop's stand-in, for the one child process.
struct PlatformSafeArea {
    explicit PlatformSafeArea(bool cutouts) {
        if (cutouts) setenv("SW_SAFE_AREA", ("0,0,0," + std::to_string(HomeBar)).c_str(), 1);
    }
    ~PlatformSafeArea() { unsetenv("SW_SAFE_AREA"); }
};

// One headless run and the views it opens.
struct Run {
    std::string name;
    std::string scene;
    std::string script;
    int frames = 0;
    std::vector<View> views;
    void (*store)(const std::filesystem::path&) = nullptr;
    std::filesystem::path assets;  // an extra resources root, or none
};

void RunAndCheck(const Shape& shape, const Run& run) {
    const auto dir = testsupport::TempDir("shapes-" + run.name);
    { std::ofstream(dir / "script.txt") << run.script; }
    {
        std::ofstream(dir / "native.json") << json{
            {"channel",
             {{"showExit", true},
              {"showSideCard", true},
              {"showLogout", true},
              {"moreGames", true},
              {"ysclBtn", true},
              {"showMail", true},
              {"showAdIcon", true},
              {"mail", "player.support@example.com"},
              {"safeSize", shape.cutouts ? ChannelSide : 0}}},
            {"video", "success"},
            {"videoDelayFrames", 1}}.dump();
    }
    if (run.store) run.store(dir / "data");
    const bool keep = std::getenv("SW_KEEP_TEST_DIRS") != nullptr;
    std::vector<std::string> args = {"--headless",
                                     "--scene",
                                     run.scene,
                                     "--window",
                                     std::to_string(shape.width) + "x" + std::to_string(shape.height),
                                     "--dt",
                                     "0.1",
                                     "--seed",
                                     "1",
                                     "--lang",
                                     LangOf(shape),
                                     "--frames",
                                     std::to_string(run.frames),
                                     "--script",
                                     (dir / "script.txt").string(),
                                     "--native",
                                     "script",
                                     "--native-config",
                                     (dir / "native.json").string(),
                                     "--log-file",
                                     (dir / "log.txt").string(),
                                     "--data-dir",
                                     (dir / "data").string()};
    if (!run.assets.empty()) args.insert(args.end(), {"--assets", run.assets.string()});
    for (const View& v : run.views) {
        const std::string f = std::to_string(v.frame);
        args.insert(args.end(), {"--dump-at", f + ":" + (dir / (f + ".json")).string()});
        if (keep) args.insert(args.end(), {"--screenshot-at", f + ":" + (dir / (f + ".png")).string()});
    }
    testsupport::RunResult r;
    {
        PlatformSafeArea cutout(shape.cutouts);
        // The checks read the dumps; the pictures are only drawn to be kept.
        r = keep ? RunGame(args) : testsupport::RunGameUndrawn(args);
    }
    ASSERT_EQ(r.exitCode, 0) << r.output.substr(0, 4000);
    const std::string log = ReadFile(dir / "log.txt");
    EXPECT_EQ(log.find("[warning] Script"), std::string::npos) << log;

    // The safe area in screenshot pixels: the channel's side inset is in units of the shell's canvas.
    const double scale = std::min(shape.width / 1280.0, shape.height / 720.0);
    const double side = shape.cutouts ? ChannelSide * scale : 0;
    const Rect safe{side, 0, shape.width - 2 * side, shape.height - (shape.cutouts ? HomeBar : 0.0)};
    for (const View& v : run.views)
        CheckView(json::parse(ReadFile(dir / (std::to_string(v.frame) + ".json"))), shape, v, safe);
}

class ScreenShapes : public testing::TestWithParam<Shape> {
protected:
    std::string Name(const char* run) const {
        const Shape& s = GetParam();
        return std::string(run) + "-" + std::to_string(s.width) + "x" + std::to_string(s.height) + "-" +
               LangOf(s);
    }
};

TEST_P(ScreenShapes, TheGameScenesViewsFitTheScreen) {
    RunAndCheck(GetParam(), {Name("game"), "Main", GameScript, GameFrames, GameViews(), StoreLongRecord, {}});
}

TEST_P(ScreenShapes, TheHomeHubsPanelsAndALevelFitTheScreen) {
    const HubRunPlan plan = PlanHub();
    RunAndCheck(GetParam(),
                {Name("hub"), "MainScene", plan.script, plan.frames, plan.views, StoreFullWallet, {}});
}

TEST_P(ScreenShapes, TheRoadsLoadingResultAndRewardPanelsFitTheScreen) {
    RunAndCheck(GetParam(), {Name("road"), "MainScene", RoadScript, RoadFrames, RoadViews(), StoreShortGame,
                             testsupport::FixturesDir() / "shapes"});
}

TEST_P(ScreenShapes, TheStartScreenFitsTheScreen) {
    RunAndCheck(GetParam(),
                {Name("start"), "StartScene", "", StartViews().back().frame, StartViews(), nullptr, {}});
}

// 4:3 (one with a tablet's cutouts), 16:10, 16:9, the tall phones (19.5:9, 20:9) and 21:9 with
// a phone's, each in one of the two languages.
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapes,
                         testing::Values(Shape{1024, 768, "zh", false}, Shape{960, 720, "en", true},
                                         Shape{1280, 800, "zh", false}, Shape{1280, 720, "en", false},
                                         Shape{1920, 1080, "zh", false}, Shape{2340, 1080, "en", true},
                                         Shape{2400, 1080, "zh", true}, Shape{2560, 1080, "en", true}),
                         [](const testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height) + "_" + LangOf(info.param);
                         });

}  // namespace
