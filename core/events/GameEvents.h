// The game events: the closed vocabulary of names that game code raises through
// GameUtils::TriggerEvent and that audio triggers in the scenes listen for. Names are whole texts,
// compared exactly.
#pragma once

#include <array>
#include <string_view>

namespace GameEvents {

// Each text is a group, a bar between two spaces, and the event's name; the constant joins the
// words of both. Triggers name their event in a string of their own, so changing a text here
// without the scenes leaves their triggers silent, while renaming a constant touches code alone.
// The views point at string literals, so they stay valid for the whole run and may be kept or
// passed by value.
inline constexpr std::string_view AgamemnonScepterAoe = "Agamemnon | Scepter AOE";

// The group comes again in the event's name, hence the doubled constant: "Aias | Aias Shield
// Attack" gives AiasAiasShieldAttack. Dropping one of the two from the text would make it a
// different event.
inline constexpr std::string_view AiasAiasShieldAttack = "Aias | Aias Shield Attack";
inline constexpr std::string_view AiasFreeFromCrystal = "Aias | Free From Crystal";

inline constexpr std::string_view BossesBossTurnBack = "Bosses | Boss Turn Back";
inline constexpr std::string_view BossesBossTransformation = "Bosses | Boss Transformation";

// "Pickup" is one word in this group, whereas Inventory has "Pick up" and Weapon has "Pick Up". An
// exact comparison tells these apart, so copy a text into a scene instead of retyping it.
inline constexpr std::string_view ConsumablesPickupKey = "Consumables | Pickup Key";
inline constexpr std::string_view ConsumablesPickupMoney = "Consumables | Pickup Money";
inline constexpr std::string_view ConsumablesHeartAdded = "Consumables | Heart Added";
inline constexpr std::string_view ConsumablesPickupHealth = "Consumables | Pickup Health";
inline constexpr std::string_view ConsumablesPickupDuveruStuff = "Consumables | Pickup Duveru Stuff";
inline constexpr std::string_view ConsumablesVendingMachineSoda = "Consumables | Vending Machine Soda";
// The text has a small "a" where the constant has a capital A, so a text cannot be rebuilt from
// its constant's name.
inline constexpr std::string_view ConsumablesDrinkingARootbeer = "Consumables | Drinking a Rootbeer";
// Small, medium and large are three events of their own. A trigger holds one Event, so a sound for
// all three sizes takes three triggers.
inline constexpr std::string_view ConsumablesHealthUpSmall = "Consumables | Health Up Small";
inline constexpr std::string_view ConsumablesHealthUpMedium = "Consumables | Health Up Medium";
inline constexpr std::string_view ConsumablesHealthUpLarge = "Consumables | Health Up Large";

inline constexpr std::string_view ConversationsStartConversation = "Conversations | Start Conversation";
inline constexpr std::string_view ConversationsEndConversation = "Conversations | End Conversation";
// This text is the beginning of the stop text below. Matching by prefix would take "Tapping
// Letters Stop" for "Tapping Letters" and start the sound it should end; whole-text comparison
// keeps them apart.
inline constexpr std::string_view ConversationsTappingLetters = "Conversations | Tapping Letters";
// Fits a trigger's StopEvent: a looping trigger whose Event is "Conversations | Tapping Letters"
// can name this text to be stopped.
inline constexpr std::string_view ConversationsTappingLettersStop = "Conversations | Tapping Letters Stop";

inline constexpr std::string_view DaredevDaredevTakesDamage = "Daredev | Daredev Takes Damage";
inline constexpr std::string_view DaredevDaredevDeath = "Daredev | Daredev Death";
inline constexpr std::string_view DaredevDaredevSlingerThrow = "Daredev | Daredev Slinger Throw";
// Long swing, short swing and throw are separate texts: the kind of move is told by the name
// alone, since the view carries no other data.
inline constexpr std::string_view DaredevDaredevSlingerLongSwing = "Daredev | Daredev Slinger Long Swing";
inline constexpr std::string_view DaredevDaredevSlingerShortSwing = "Daredev | Daredev Slinger Short Swing";
inline constexpr std::string_view DaredevDaredevJavelinThrow = "Daredev | Daredev Javelin Throw";
inline constexpr std::string_view DaredevDaredevSpearAttack = "Daredev | Daredev Spear Attack";
inline constexpr std::string_view DaredevDaredevSword = "Daredev | Daredev Sword";

inline constexpr std::string_view EnvironmentRerevoroBark = "Environment | Rerevoro Bark";
// The group is where the text is filed, not what it is about: this weapon event is under
// Environment and "Weapon Switch" is under UI, so a search for "Weapon |" finds neither.
inline constexpr std::string_view EnvironmentNewWeapon = "Environment | New Weapon";
inline constexpr std::string_view EnvironmentNewAreaUnlocked = "Environment | New Area Unlocked";
inline constexpr std::string_view EnvironmentSchoolBell = "Environment | School Bell";
inline constexpr std::string_view EnvironmentPotBreak = "Environment | Pot Break";
// "HS" is written Hs in the constant but stays in capitals in the text. The HS doors and the plain
// doors have separate open and close events; a locked event is listed for HS doors alone.
inline constexpr std::string_view EnvironmentHsDoorOpen = "Environment | HS Door Open";
inline constexpr std::string_view EnvironmentDoorOpen = "Environment | Door Open";
inline constexpr std::string_view EnvironmentHsDoorLocked = "Environment | HS Door Locked";
inline constexpr std::string_view EnvironmentHsDoorClose = "Environment | HS Door Close";
inline constexpr std::string_view EnvironmentDoorClose = "Environment | Door Close";
inline constexpr std::string_view EnvironmentGateOpening = "Environment | Gate Opening";
inline constexpr std::string_view EnvironmentLightsOff = "Environment | Lights Off";
inline constexpr std::string_view EnvironmentLightsOn = "Environment | Lights On";
inline constexpr std::string_view EnvironmentLightDropping = "Environment | Light Dropping";
inline constexpr std::string_view EnvironmentShieldGoingUp = "Environment | Shield Going Up";
inline constexpr std::string_view EnvironmentVentSelect = "Environment | Vent Select";
inline constexpr std::string_view EnvironmentVentEntered = "Environment | Vent Entered";
inline constexpr std::string_view EnvironmentVentDiscovered = "Environment | Vent Discovered";

inline constexpr std::string_view GameLevelStart = "Game | Level Start";
// There is no plain "Game | Transition" in this list, so this stop has no counterpart of the same
// name.
inline constexpr std::string_view GameTransitionStop = "Game | Transition Stop";
inline constexpr std::string_view GameSuccess = "Game | Success";
// "Success2" has no space before the digit, and the text begins with the whole of "Game |
// Success", so here too only a full comparison separates them.
inline constexpr std::string_view GameSuccess2 = "Game | Success2";
inline constexpr std::string_view GameLoadingScreenShow = "Game | Loading Screen Show";

// The "up" is small here, although the constant reads PickUp as in the Weapon group; "Inventory |
// Pick Up Item" would not match.
inline constexpr std::string_view InventoryPickUpItem = "Inventory | Pick up Item";
inline constexpr std::string_view InventoryCloseInventory = "Inventory | Close Inventory";
inline constexpr std::string_view InventoryOpenInventory = "Inventory | Open Inventory";
inline constexpr std::string_view InventorySelectInInventory = "Inventory | Select in Inventory";

inline constexpr std::string_view MenusMenuTick = "Menus | Menu Tick";
inline constexpr std::string_view MenusTurnPage = "Menus | Turn Page";
inline constexpr std::string_view MenusOpenNotebook = "Menus | Open Notebook";
inline constexpr std::string_view MenusCloseNotebook = "Menus | Close Notebook";
inline constexpr std::string_view MenusQuickSlotSelect = "Menus | Quick Slot Select";

inline constexpr std::string_view OdysseusOdysseusSpear = "Odysseus | Odysseus Spear";
inline constexpr std::string_view OdysseusOdysseusJump = "Odysseus | Odysseus Jump";
inline constexpr std::string_view OdysseusBooksFalling = "Odysseus | Books Falling";

// A trigger holds one StopEvent, so a loop that names this text is not stopped by "Player | Out of
// Sprint".
inline constexpr std::string_view PlayerSprintingStop = "Player | Sprinting Stop";
inline constexpr std::string_view PlayerOutOfSprint = "Player | Out of Sprint";
inline constexpr std::string_view PlayerSprinting = "Player | Sprinting";
inline constexpr std::string_view PlayerTargetDisengaged = "Player | Target Disengaged";
// The "and" is small in this text and the next, though the constants have And.
inline constexpr std::string_view PlayerDodgeFrontAndBack = "Player | Dodge Front and Back";
inline constexpr std::string_view PlayerDodgeLeftAndRight = "Player | Dodge Left and Right";
inline constexpr std::string_view PlayerDeath = "Player | Death";
inline constexpr std::string_view PlayerTargetSwitch = "Player | Target Switch";
inline constexpr std::string_view PlayerTargetAcquired = "Player | Target Acquired";

// Its stop event is listed a few entries on, not next to it; the order here has no part in
// matching, which goes by text.
inline constexpr std::string_view DuveruDuveruUnlockBeam = "Duveru | Duveru Unlock Beam";
inline constexpr std::string_view DuveruDuveruMindControl = "Duveru | Duveru Mind Control";
inline constexpr std::string_view DuveruDuveruPush = "Duveru | Duveru Push";
inline constexpr std::string_view DuveruDuveruUnlockBeamStop = "Duveru | Duveru Unlock Beam Stop";
inline constexpr std::string_view DuveruDuveruCageUnlock = "Duveru | Duveru Cage Unlock";
inline constexpr std::string_view DuveruFreeKids = "Duveru | Free Kids";
inline constexpr std::string_view DuveruBatteryBugGreen = "Duveru | Battery Bug Green";
inline constexpr std::string_view DuveruBatteryBugRed = "Duveru | Battery Bug Red";
inline constexpr std::string_view DuveruBatteryBugYellow = "Duveru | Battery Bug Yellow";
inline constexpr std::string_view DuveruDuveruSlideOut = "Duveru | Duveru Slide Out";
inline constexpr std::string_view DuveruDuveruSlideIn = "Duveru | Duveru Slide In";
inline constexpr std::string_view DuveruDuveruNewPower = "Duveru | Duveru New Power";
inline constexpr std::string_view DuveruDuveruDrained = "Duveru | Duveru Drained";

inline constexpr std::string_view SquirrelsSquirrelDeath = "Squirrels | Squirrel Death";
inline constexpr std::string_view SquirrelsSquirrelChirp = "Squirrels | Squirrel Chirp";
inline constexpr std::string_view SquirrelsSquirrelAttack = "Squirrels | Squirrel Attack";

inline constexpr std::string_view UIWeaponSwitch = "UI | Weapon Switch";

// "BBs" becomes Bbs and "BB" becomes Bb in the constants; the capitals stay in the texts.
inline constexpr std::string_view WeaponBbsPickUp = "Weapon | BBs Pick Up";
inline constexpr std::string_view WeaponPencilsPickUp = "Weapon | Pencils Pick Up";
inline constexpr std::string_view WeaponBounceBallPickUp = "Weapon | Bounce Ball Pick Up";
inline constexpr std::string_view WeaponBombsPickUp = "Weapon | Bombs Pick Up";
inline constexpr std::string_view WeaponBatSwing = "Weapon | Bat Swing";
// A looping fuse sound that names "Bomb Fuse Stop" as its StopEvent needs that text raised;
// "Weapon | Bomb Explosion" is a different event and does not stand in for it.
inline constexpr std::string_view WeaponBombFuse = "Weapon | Bomb Fuse";
inline constexpr std::string_view WeaponBombFuseStop = "Weapon | Bomb Fuse Stop";
inline constexpr std::string_view WeaponBombExplosion = "Weapon | Bomb Explosion";
inline constexpr std::string_view WeaponScepterSlam = "Weapon | Scepter Slam";
// "Sling Shot" is two words here, and "Slingshot" is one word in the four texts after it.
inline constexpr std::string_view WeaponSlingShot = "Weapon | Sling Shot";
inline constexpr std::string_view WeaponSlingshotBbShot = "Weapon | Slingshot BB Shot";
inline constexpr std::string_view WeaponSlingshotPencilShot = "Weapon | Slingshot Pencil Shot";
inline constexpr std::string_view WeaponSlingshotBasicShot = "Weapon | Slingshot Basic Shot";
inline constexpr std::string_view WeaponSlingshotPullback = "Weapon | Slingshot Pullback";
inline constexpr std::string_view WeaponKatanaSlice = "Weapon | Katana Slice";

// Small and big worms share a group and are told apart inside the name: five events for the small,
// two for the big, with a death event for both.
inline constexpr std::string_view WormsSmallWormHatch = "Worms | Small Worm Hatch";
inline constexpr std::string_view WormsSmallWormHiss = "Worms | Small Worm Hiss";
inline constexpr std::string_view WormsSmallWormDeath = "Worms | Small Worm Death";
inline constexpr std::string_view WormsSmallWormTail = "Worms | Small Worm Tail";
inline constexpr std::string_view WormsSmallWormBite = "Worms | Small Worm Bite";
inline constexpr std::string_view WormsBigWormGrunt = "Worms | Big Worm Grunt";
inline constexpr std::string_view WormsBigWormDeath = "Worms | Big Worm Death";

// Lists each constant above once, in the order of declaration, and is kept in step by hand: a
// constant left out still compiles and can still be raised, but code that walks All misses it. The
// size must follow the list. An entry added while the number stays at 110 fails to compile,
// whereas 111 with no new entry leaves an empty view at the end.
inline constexpr std::array<std::string_view, 110> All = {
    AgamemnonScepterAoe,
    AiasAiasShieldAttack,
    AiasFreeFromCrystal,
    BossesBossTurnBack,
    BossesBossTransformation,
    ConsumablesPickupKey,
    ConsumablesPickupMoney,
    ConsumablesHeartAdded,
    ConsumablesPickupHealth,
    ConsumablesPickupDuveruStuff,
    ConsumablesVendingMachineSoda,
    ConsumablesDrinkingARootbeer,
    ConsumablesHealthUpSmall,
    ConsumablesHealthUpMedium,
    ConsumablesHealthUpLarge,
    ConversationsStartConversation,
    ConversationsEndConversation,
    ConversationsTappingLetters,
    ConversationsTappingLettersStop,
    DaredevDaredevTakesDamage,
    DaredevDaredevDeath,
    DaredevDaredevSlingerThrow,
    DaredevDaredevSlingerLongSwing,
    DaredevDaredevSlingerShortSwing,
    DaredevDaredevJavelinThrow,
    DaredevDaredevSpearAttack,
    DaredevDaredevSword,
    EnvironmentRerevoroBark,
    EnvironmentNewWeapon,
    EnvironmentNewAreaUnlocked,
    EnvironmentSchoolBell,
    EnvironmentPotBreak,
    EnvironmentHsDoorOpen,
    EnvironmentDoorOpen,
    EnvironmentHsDoorLocked,
    EnvironmentHsDoorClose,
    EnvironmentDoorClose,
    EnvironmentGateOpening,
    EnvironmentLightsOff,
    EnvironmentLightsOn,
    EnvironmentLightDropping,
    EnvironmentShieldGoingUp,
    EnvironmentVentSelect,
    EnvironmentVentEntered,
    EnvironmentVentDiscovered,
    GameLevelStart,
    GameTransitionStop,
    GameSuccess,
    GameSuccess2,
    GameLoadingScreenShow,
    InventoryPickUpItem,
    InventoryCloseInventory,
    InventoryOpenInventory,
    InventorySelectInInventory,
    MenusMenuTick,
    MenusTurnPage,
    MenusOpenNotebook,
    MenusCloseNotebook,
    MenusQuickSlotSelect,
    OdysseusOdysseusSpear,
    OdysseusOdysseusJump,
    OdysseusBooksFalling,
    PlayerSprintingStop,
    PlayerOutOfSprint,
    PlayerSprinting,
    PlayerTargetDisengaged,
    PlayerDodgeFrontAndBack,
    PlayerDodgeLeftAndRight,
    PlayerDeath,
    PlayerTargetSwitch,
    PlayerTargetAcquired,
    DuveruDuveruUnlockBeam,
    DuveruDuveruMindControl,
    DuveruDuveruPush,
    DuveruDuveruUnlockBeamStop,
    DuveruDuveruCageUnlock,
    DuveruFreeKids,
    DuveruBatteryBugGreen,
    DuveruBatteryBugRed,
    DuveruBatteryBugYellow,
    DuveruDuveruSlideOut,
    DuveruDuveruSlideIn,
    DuveruDuveruNewPower,
    DuveruDuveruDrained,
    SquirrelsSquirrelDeath,
    SquirrelsSquirrelChirp,
    SquirrelsSquirrelAttack,
    UIWeaponSwitch,
    WeaponBbsPickUp,
    WeaponPencilsPickUp,
    WeaponBounceBallPickUp,
    WeaponBombsPickUp,
    WeaponBatSwing,
    WeaponBombFuse,
    WeaponBombFuseStop,
    WeaponBombExplosion,
    WeaponScepterSlam,
    WeaponSlingShot,
    WeaponSlingshotBbShot,
    WeaponSlingshotPencilShot,
    WeaponSlingshotBasicShot,
    WeaponSlingshotPullback,
    WeaponKatanaSlice,
    WormsSmallWormHatch,
    WormsSmallWormHiss,
    WormsSmallWormDeath,
    WormsSmallWormTail,
    WormsSmallWormBite,
    WormsBigWormGrunt,
    WormsBigWormDeath,
};

}  // namespace GameEvents
