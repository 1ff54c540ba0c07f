#include "tools/synth/Catalog.h"

#include "tools/synth/Ambience.h"
#include "tools/synth/CreatureSounds.h"
#include "tools/synth/CueSounds.h"
#include "tools/synth/FoodSounds.h"
#include "tools/synth/Music.h"
#include "tools/synth/UiSounds.h"

namespace synth {
namespace {

// The game-scene player looks these up by name; the ambient folder is picked
// from at random; the shell plays "Sounds/..." by path.
constexpr std::string_view kGame = "AudioClip";
constexpr std::string_view kWild = "RandomAudioClip";
constexpr std::string_view kShell = "Sounds";

constexpr ClipRecipe kRecipes[] = {
    {kGame, "Menu-Music", ClipKind::Music, MenuMusic},
    {kGame, "Day-Map-Music_1", ClipKind::Music, DayMapMusic},
    // Loops under the day map's music for as long as it plays.
    {kGame, "Wild-Bed", ClipKind::Bed, WildBed},
    {kGame, "Player - Start1", ClipKind::Effect, OpeningFirstLeg},
    {kGame, "Player-Start2", ClipKind::Effect, OpeningSecondLeg},
    {kGame, "Player - Start3", ClipKind::Effect, BattleCall},
    {kGame, "Level-Up", ClipKind::Highlight, LevelUpArpeggio},
    {kGame, "Button-Sound", ClipKind::Ui, SoftClick},
    {kGame, "Portal-Sound", ClipKind::Effect, PortalWhoosh},
    {kGame, "Player-Food-Pickup", ClipKind::Effect, FoodPickup},
    {kGame, "Player-Food-Drop", ClipKind::Effect, FoodDrop},
    {kGame, "Eat-Sound", ClipKind::Effect, Chewing},
    {kGame, "Drink-Sound", ClipKind::Effect, Lapping},
    {kGame, "Player-Attack", ClipKind::Effect, PredatorBite},
    {kGame, "Player-Jump", ClipKind::Effect, PredatorJump},
    {kGame, "Player-Roar", ClipKind::Effect, PredatorAttackRoar},
    {kGame, "Food-Eaten-Completely", ClipKind::Effect, MealFinished},
    {kGame, "Player-Death", ClipKind::Highlight, PredatorDeath},
    {kGame, "Player - Game - Over", ClipKind::Highlight, GameOverHorn},
    // Played when an enemy starts its chase: its alarm cry, then the predator's racing heart.
    {kGame, "Rabbit-Death", ClipKind::Effect, PreySqueal},
    {kGame, "Energy-Low", ClipKind::Effect, Heartbeat},
    // Played when any enemy dies, whatever its kind.
    {kGame, "Mammoth-Death", ClipKind::Highlight, AnimalFall},

    {kWild, "Birds", ClipKind::Ambience, Birdsong},
    {kWild, "Wind-Gust", ClipKind::Ambience, WindGust},
    {kWild, "Distant-Roar", ClipKind::Ambience, DistantRoar},
    {kWild, "Insects", ClipKind::Ambience, Crickets},
    {kWild, "Stream", ClipKind::Ambience, Brook},
    {kWild, "Branch-Crack", ClipKind::Ambience, BranchSnap},

    {kShell, "Button", ClipKind::Ui, WoodKnock},
    {kShell, "FDBtn", ClipKind::Ui, RewardSparkle},
    {kShell, "Win", ClipKind::Highlight, WinChime},
    {kShell, "Lost", ClipKind::Highlight, LostTone},
    {kShell, "Voice1", ClipKind::Voice, PredatorPurr},
    {kShell, "Voice2", ClipKind::Voice, PredatorGrunt},
    {kShell, "Voice3", ClipKind::Voice, PredatorChuff},
    {kShell, "Voice4", ClipKind::Voice, PredatorGrowl},
};

constexpr std::string_view kFolders[] = {kGame, kWild, kShell};

}  // namespace

std::span<const ClipRecipe> Catalog() {
    return kRecipes;
}

std::span<const std::string_view> CatalogFolders() {
    return kFolders;
}

}  // namespace synth
