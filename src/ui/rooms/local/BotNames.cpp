/*
 * Holds the bots' nicknames in six themed groups and draws random ones for a line-up. Draw uses up
 * a group with each name it takes, so the names of one draw differ in manner and, as no name is in
 * two groups, never repeat. Nothing is remembered between draws, so a later one may bring the same
 * names again.
 */
#include "ui/rooms/local/BotNames.h"

#include "engine/core/Containers.h"
#include "engine/core/Random.h"

// The table is built at the first call and lives until the program ends, so the returned span and
// the views in it stay valid for callers to keep.
std::span<const std::vector<std::string_view>> BotNames::Groups() {
    // clang-format off
    static const std::vector<std::string_view> groups[] = {
        // Handles
        {"Noodle", "Pickles77", "mossyboot", "Waffler", "TinyTurnip", "DuskOtter", "Biscotti", "quietfox",
         "Marmalade", "Zigzagger", "Doodlebug", "Pumpkin9", "Oat Milk", "Big Spoon", "Sly Radish",
         "Low Battery", "Fig Jam", "☆Twinkle☆", "Mochi♪", "~Breeze~", "★Comet", "Jelly♡"},
        // Poultry puns
        {"Eggscape", "YolkHero", "Cluckwork", "Peckish", "Fluffball", "HenPecked42", "Scrambled", "Omelettuce",
         "CoopTroop", "Wingnut", "Beaky", "Roostabout", "NuggetRun", "Hatchling", "Drumroll", "SunnySide",
         "Poached", "CornFed", "Flapjack", "EarlyBird", "Free Range", "Bad Egg", "Chirp♪", "☆Bantam", "Lucky福"},
        // Characters
        {"Wobble", "Snoozer", "Crumbs", "PocketMoon", "Gigglemug", "Thimble", "RustyKettle", "Puddlejumper",
         "Sockthief", "Bramble", "Hiccup", "VelvetYeti", "Lanternfish", "Tumbleweed", "Quibble", "PaperCrane",
         "MintCondition", "Captain Nap", "Sir Trips Alot", "Lady Teacup", "Doctor Wiggles", "Uncle Pancake",
         "Major Muddle", "Professor Pudding", "Baron Beetroot", "Auntie Acorn", "Mister Mittens"},
        // Chatter
        {"zoom", "brb snacks", "not a bot", "just looking", "oops again", "wait for me", "who me",
         "five more mins", "no worries", "run first", "hide n peek", "almost there", "my bad", "one more game",
         "nope nope", "carry me", "lagspike", "tiptoe", "sneaky", "whoosh", "afkitten", "dodgeball",
         "respawned", "sidequest", "buttonmash", "lucky13", "shortcut", "♪lalala♪", "☆wish☆", "hugs♡"},
        // Moods
        {"Echoes", "Nightjar", "Starling", "Drizzle", "Firefly", "Willow", "Halo", "Autumn Rain.", "Paper Moon",
         "Blue Hour", "Last Light.", "Quiet Storm", "Salt and Sky", "Little Dipper", "Morning Fog",
         "Wild Thyme", "Amber Fields", "Slow River.", "Winter Plum", "Far From Home.", "Cloud Nine",
         "North Wind", "Second Spring", "Half Asleep", "Sakuraさく", "Moonlit☆", "Lullaby♪"},
        // Heroes
        {"Turbo", "Blaze99", "IronToast", "MegaMunch", "Rocketeer", "Turbo Snail", "Ninja Potato",
         "Angry Muffin", "Disco Badger", "Laser Llama", "Mighty Pea", "Grumpy Toad", "Cosmic Goat",
         "Sneaky Waffle", "Dizzy Walrus", "Atomic Carrot", "Captain Cabbage", "Fuzzy Thunder", "Royal Pretzel",
         "Spicy Penguin", "Flying Dumpling", "Brave Biscuit", "Nekoねこ", "★Ace★"},
    };
    // clang-format on
    return groups;
}

// The count must not exceed the number of groups, since each name costs one. For 4 names the picks
// are made among 6, 5, 4 and 3 groups, and two are left over; for 0 the result is empty.
std::vector<std::string> BotNames::Draw(int count) {
    // Views of the groups, not copies: erasing one here leaves the shared table whole.
    std::vector<std::span<const std::string_view>> left{Groups().begin(), Groups().end()};
    std::vector<std::string> names;
    while (Count(names) < count) {
        // The upper end is exclusive, so the pick is a valid index. A group is picked without
        // regard to how many names it has.
        const int pick = Random::Range(0, Count(left));
        const auto group = left.at(pick);
        names.emplace_back(group[Random::Range(0, Count(group))]);
        // The later groups move down, so the next range covers exactly those not used yet.
        left.erase(left.begin() + pick);
    }
    return names;
}
