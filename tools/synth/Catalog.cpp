#include "tools/synth/Catalog.h"

#include "tools/synth/Ambience.h"
#include "tools/synth/CreatureSounds.h"
#include "tools/synth/CueSounds.h"
#include "tools/synth/FoodSounds.h"
#include "tools/synth/HitSounds.h"
#include "tools/synth/Music.h"
#include "tools/synth/UiSounds.h"

namespace synth {
namespace {

// The game-scene player looks these up by name; the ambient folder is picked
// from at random; the shell plays "Sounds/..." by path.
constexpr std::string_view Game = "AudioClip";
constexpr std::string_view Wild = "RandomAudioClip";
constexpr std::string_view Shell = "Sounds";

constexpr ClipRecipe Recipes[] = {
    {Game, "Menu-Music", ClipKind::Music, MenuMusic},
    {Game, "Day-Map-Music_1", ClipKind::Music, DayMapMusic},
    // Loops under the day map's music for as long as it plays.
    {Game, "Wild-Bed", ClipKind::Bed, WildBed},
    {Game, "Player - Start1", ClipKind::Effect, OpeningFirstLeg},
    {Game, "Player-Start2", ClipKind::Effect, OpeningSecondLeg},
    {Game, "Player - Start3", ClipKind::Effect, BattleCall},
    {Game, "Level-Up", ClipKind::Highlight, LevelUpArpeggio},
    {Game, "Button-Sound", ClipKind::Ui, SoftClick},
    {Game, "Portal-Sound", ClipKind::Effect, PortalWhoosh},
    {Game, "Player-Food-Pickup", ClipKind::Effect, FoodPickup},
    {Game, "Player-Food-Drop", ClipKind::Effect, FoodDrop},
    {Game, "Eat-Sound", ClipKind::Effect, Chewing},
    {Game, "Drink-Sound", ClipKind::Effect, Lapping},
    // The attack is a bite, or a swipe of the paw every other time; what it meets follows at once:
    // a blow by the animal's weight, or air. Heard with the attack, a blow is never lost under it; a miss
    // only adds the rush of the lunge.
    {Game, "Player-Attack", ClipKind::Effect, PredatorBite},
    {Game, "Player-Swipe", ClipKind::Effect, PawSwipe},
    {Game, "Hit-Light", ClipKind::Effect, LightImpact, -4.5},
    {Game, "Hit-Medium", ClipKind::Effect, MediumImpact, -2.0},
    {Game, "Hit-Heavy", ClipKind::Effect, HeavyImpact, 0.0},
    {Game, "Attack-Miss", ClipKind::Effect, MissWhoosh, -7.0},
    // Bitten: it must cut through the fight.
    {Game, "Player-Hurt", ClipKind::Effect, PredatorHurt, 1.0},
    // The Roar button's.
    {Game, "Player-Roar", ClipKind::Effect, PredatorRoar, 2.0},
    {Game, "Player-Jump", ClipKind::Effect, PredatorJump},
    {Game, "Food-Eaten-Completely", ClipKind::Effect, MealFinished},
    {Game, "Player-Death", ClipKind::Highlight, PredatorDeath},
    {Game, "Player - Game - Over", ClipKind::Highlight, GameOverHorn},
    // Played when any enemy starts its chase: its start, then the predator's racing heart. The
    // animal is some way off: under the predator's own sounds.
    {Game, "Rabbit-Death", ClipKind::Effect, PreyAlarm, -3.0},
    {Game, "Energy-Low", ClipKind::Effect, Heartbeat},
    // Played when any enemy dies, whatever its kind.
    {Game, "Mammoth-Death", ClipKind::Highlight, AnimalFall},

    {Wild, "Birds", ClipKind::Ambience, Birdsong},
    {Wild, "Wind-Gust", ClipKind::Ambience, WindGust},
    {Wild, "Distant-Roar", ClipKind::Ambience, DistantRoar},
    {Wild, "Insects", ClipKind::Ambience, Crickets},
    {Wild, "Stream", ClipKind::Ambience, Brook},
    {Wild, "Branch-Crack", ClipKind::Ambience, BranchSnap},

    {Shell, "Button", ClipKind::Ui, WoodKnock},
    {Shell, "FDBtn", ClipKind::Ui, RewardSparkle},
    {Shell, "Win", ClipKind::Highlight, WinChime},
    {Shell, "Lost", ClipKind::Highlight, LostTone},
    {Shell, "Voice1", ClipKind::Voice, PredatorPurr},
    {Shell, "Voice2", ClipKind::Voice, PredatorGrunt},
    {Shell, "Voice3", ClipKind::Voice, PredatorChuff},
    {Shell, "Voice4", ClipKind::Voice, PredatorGrowl},
};

constexpr std::string_view Folders[] = {Game, Wild, Shell};

}  // namespace

std::span<const ClipRecipe> Catalog() {
    return Recipes;
}

std::span<const std::string_view> CatalogFolders() {
    return Folders;
}

}  // namespace synth
