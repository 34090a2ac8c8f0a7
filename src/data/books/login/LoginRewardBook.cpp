/*
 * Keeps the settings and rewards of two login calendars and converts them between XML, the
 * backend's text and the answers to version requests. Whichever form comes in, its rewards first
 * become a flat list of day and good, which Assign then groups by day; Flatten makes the same list
 * again for output. A load never works on the live data while it can still fail: LoadXml fills a
 * fresh book and moves it in whole, and ApplyText reads into a copy of the settings and stores it
 * last. Keep that order when adding fields, or a malformed edition leaves the book half changed.
 */
#include "data/books/login/LoginRewardBook.h"

#include "data/books/BookFormat.h"
#include "engine/core/AppStatic.h"
#include "engine/storage/DataFolder.h"

using BookFormat::SetAttribute;
using GoodsBook::GoodsInfo;
using GoodsBook::GoodsList;
using GoodsBook::GoodsPtr;

namespace UserLoginReward {
namespace {

constexpr std::string_view LineEnd = "\r\n";

// The calendars differ only in how many goods a day can hold; every form lists both as these entries.
struct Reward {
    int day;
    GoodsPtr good;
};
using Rewards = std::vector<Reward>;
using ManyADay = OrderedMap<int, GoodsList>;
using OneADay = OrderedMap<int, GoodsPtr>;

// Goods of one day are collected in the order of the entries, so two entries for day 0 become one
// list of two.
void Assign(ManyADay& days, const Rewards& rewards) {
    days.clear();
    for (const auto& [day, good] : rewards) days[day].push_back(good);
}

void Assign(OneADay& days, const Rewards& rewards) {
    days.clear();
    for (const auto& [day, good] : rewards) {
        // The first entry for a day wins and later ones are dropped, since this calendar holds a
        // single good a day.
        if (!days.Contains(day)) days[day] = good;
    }
}

// A day is repeated once for each of its goods, which is the shape Assign expects back. A day with
// an empty list leaves no entry and so is lost on a round trip.
Rewards Flatten(const ManyADay& days) {
    Rewards rewards;
    for (const auto& [day, goods] : days) {
        for (const GoodsPtr& good : goods) rewards.push_back({day, good});
    }
    return rewards;
}

Rewards Flatten(const OneADay& days) {
    Rewards rewards;
    for (const auto& [day, good] : days) rewards.push_back({day, good});
    return rewards;
}

Rewards ReadRewards(const XmlNode& section) {
    Rewards rewards;
    for (const XmlNode& element : section.Children("Reward")) {
        const int day = element.Get<int>("Day");
        // The label selects what is created, and the new object then reads its remaining data from
        // the same element.
        const auto good = GoodsInfo::CreatNewInstance(element.Get<std::string>("label"));
        good->CopyDataFromShortXml(element);
        rewards.push_back({day, good});
    }
    return rewards;
}

// Answers the section's "Config" element.
pugi::xml_node WriteSection(pugi::xml_node root, const char* name, const LoginRewardBook::LoginRewardCfg& settings,
                            const Rewards& rewards) {
    pugi::xml_node section = root.append_child(name);
    const pugi::xml_node config = section.append_child("Config");
    SetAttribute(config, "label", name);
    SetAttribute(config, "ver", settings.version);
    SetAttribute(config, "enable", settings.enable);
    for (const auto& [day, good] : rewards) {
        const pugi::xml_node element = section.append_child("Reward");
        SetAttribute(element, "Day", day);
        SetAttribute(element, "label", good->label);
        SetAttribute(element, "value", good->FieldsToValueStr());
    }
    // Convert2XML uses this element to add the attributes that only the timed calendar has.
    return config;
}

// Entries look like "day,label,value;", the form AnswerRequest writes. Each one ends in a
// semicolon, so the last split leaves an empty piece, which is skipped.
Rewards ParseRewards(std::string_view line) {
    Rewards rewards;
    for (const std::string& entry : Split(line, ';')) {
        if (entry.empty()) continue;
        const auto pieces = BookFormat::Pieces(entry, ',', 3);
        const int day = Parse<int>(pieces[0]);
        rewards.push_back({day, GoodsInfo::CreatBySeriliza(pieces[1], pieces[2])});
    }
    return rewards;
}

// The settings type stays a template parameter because Deserializa is not virtual: through a
// reference to the base, a timed line would lose its dates, day count and name.
void ApplyText(std::string_view text, auto& settings, auto& days) {
    auto lines = Split(text, LineEnd);
    std::erase(lines, "");
    // The copy starts from the held settings because Deserializa compares the version it reads
    // with the one already there to set isObslate.
    auto received = settings;
    received.Deserializa(lines.empty() ? "" : lines[0]);
    // The rewards are parsed completely before Assign clears the old ones, so a malformed entry
    // throws with both rewards and settings untouched. When the calendar is not enabled or no
    // second line came, the earlier rewards stay.
    if (received.enable == 1 && lines.size() > 1) Assign(days, ParseRewards(lines[1]));
    settings = received;
}

std::string AnswerRequest(std::optional<int32_t> heldVersion, const auto& settings, const auto& days) {
    // With edition 4 in the book, a request that names 4 gets the enable flag alone, while one
    // that names 3, or no readable number, gets the settings line. An empty optional never equals
    // a version.
    if (heldVersion == settings.version) return ToText(settings.enable);
    std::string text = settings.Seriliza().append(LineEnd);
    if (settings.enable != 1) return text;
    for (const auto& [day, good] : Flatten(days)) {
        text += Format("{0},{1},{2};", day, good->label, good->FieldsToValueStr());
    }
    return text;
}

}  // namespace

std::string LoginRewardBook::LoginRewardCfg::Seriliza() const {
    return Format("{0},{1}", version, enable);
}

void LoginRewardBook::LoginRewardCfg::Deserializa(std::string_view line) {
    const auto pieces = BookFormat::Pieces(line, ',', 2);
    const int32_t received = TryParse<int32_t>(pieces[0]).value_or(0);
    // This must come before the version is overwritten. If 3 is held and the line says 4, the flag
    // becomes true; reading the same line again makes it false.
    isObslate = received != version;
    version = received;
    enable = TryParse<uint8_t>(pieces[1]).value_or(0);
}

std::string LoginRewardBook::TimeLRConfig::Seriliza() const {
    return Format("{0},{1},{2},{3},{4}", LoginRewardCfg::Seriliza(), BookFormat::DateText(dt1),
                  BookFormat::DateText(dt2), nLoginDay, name);
}

void LoginRewardBook::TimeLRConfig::Deserializa(std::string_view line) {
    const auto pieces = BookFormat::Pieces(line, ',', 6);
    // The base takes the version and enable flag from the front of the same line. It stores them
    // before the dates are parsed, so a malformed date leaves this object partly filled; ApplyText
    // therefore calls it on a copy.
    LoginRewardCfg::Deserializa(line);
    dt1 = BookFormat::ParseDate(pieces[2]);
    dt2 = BookFormat::ParseDate(pieces[3]);
    nLoginDay = TryParse<uint8_t>(pieces[4]).value_or(0);
    name = pieces[5];
}

bool LoginRewardBook::TimeLRConfig::IsRunning() const {
    // The clock is read once so that both ends are compared with the same instant. Both ends
    // belong to the window.
    const DateTime now = DateTime::Now();
    return enable != 0 && now >= dt1 && now <= dt2;
}

LoginRewardBook& LoginRewardBook::Instance() {
    static AppStatic<LoginRewardBook> instance;
    return *instance;
}

void LoginRewardBook::LoadXml(const XmlNode& book) {
    BookFormat::RequireRoot(book, "Store");
    // Because this book replaces the current one entirely, rewards of the former edition do not
    // linger and isObslate returns to false.
    LoginRewardBook loaded;

    const XmlNode firstDays = book.Child(CFG_FFD);
    loaded.ffdRConfig.version = BookFormat::NumberOrZero<int32_t>(firstDays.Child("Config"), "ver");
    loaded.ffdRConfig.enable = BookFormat::NumberOrZero<uint8_t>(firstDays.Child("Config"), "enable");
    Assign(loaded.FFDRewardDic, ReadRewards(firstDays));

    const XmlNode timed = book.Child(CFG_TIMELR);
    const XmlNode config = timed.Child("Config");
    loaded.timeLrConfig.version = config.Get<int32_t>("ver");
    loaded.timeLrConfig.enable = config.Get<uint8_t>("enable");
    loaded.timeLrConfig.dt1 = BookFormat::ParseAttribute(config, "DT1", BookFormat::ParseDate);
    loaded.timeLrConfig.dt2 = BookFormat::ParseAttribute(config, "DT2", BookFormat::ParseDate);
    loaded.timeLrConfig.nLoginDay = config.Get<uint8_t>("nLogin");
    loaded.timeLrConfig.name = config.Get<std::string>("name");
    Assign(loaded.TimeRewardDic, ReadRewards(timed));

    *this = std::move(loaded);
}

void LoginRewardBook::LoadXmlFile(const std::string& fileName) {
    if (auto text = DataFolder::Read(fileName)) LoadXml(XmlNode::Parse(std::move(*text), fileName));
}

std::string LoginRewardBook::Convert2XML() const {
    BookFormat::XmlWriter xml{"Store"};
    WriteSection(xml.Root(), CFG_FFD, ffdRConfig, Flatten(FFDRewardDic));
    const pugi::xml_node config = WriteSection(xml.Root(), CFG_TIMELR, timeLrConfig, Flatten(TimeRewardDic));
    // These names must match the ones LoadXml reads from the timed "Config" element.
    SetAttribute(config, "DT1", BookFormat::DateText(timeLrConfig.dt1));
    SetAttribute(config, "DT2", BookFormat::DateText(timeLrConfig.dt2));
    SetAttribute(config, "nLogin", timeLrConfig.nLoginDay);
    SetAttribute(config, "name", timeLrConfig.name);
    return xml.Text();
}

void LoginRewardBook::SetFFDRewardByString(std::string_view text) {
    ApplyText(text, ffdRConfig, FFDRewardDic);
}

void LoginRewardBook::SetTimeRewardByString(std::string_view text) {
    ApplyText(text, timeLrConfig, TimeRewardDic);
}

std::string LoginRewardBook::CheckConfig(std::string_view request) const {
    auto pieces = Split(request, ',');
    // A request without a version gets an empty second piece here, so the indexing below is valid
    // and the full answer goes out. Pieces beyond the second are ignored.
    pieces.resize(2);
    const auto heldVersion = TryParse<int32_t>(pieces[1]);
    if (pieces[0] == CFG_FFD) return AnswerRequest(heldVersion, ffdRConfig, FFDRewardDic);
    if (pieces[0] == CFG_TIMELR) return AnswerRequest(heldVersion, timeLrConfig, TimeRewardDic);
    return "";
}

}  // namespace UserLoginReward
