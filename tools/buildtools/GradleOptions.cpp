#include "buildtools/GradleOptions.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <regex>
#include <stdexcept>

#include "buildtools/FileInPlace.h"

namespace fs = std::filesystem;

namespace {

// Where a block of a Gradle file lies: from the start of the line that opens it to its closing brace.
struct Block {
    size_t lineStart, open, close;  // open: just after "{"; close: at "}".
    std::string indent;             // Of the line that opens it.
};

// The position of the brace that closes the block whose "{" ends at `open`, passing over strings and comments.
size_t ClosingBrace(const std::string& text, size_t open) {
    int depth = 1;
    for (size_t at = open; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"' || c == '\'') {
            for (++at; at < text.size() && text[at] != c && text[at] != '\n'; ++at) {
                if (text[at] == '\\') ++at;
            }
        } else if (c == '/' && at + 1 < text.size() && text[at + 1] == '/') {
            at = text.find('\n', at);
            if (at == std::string::npos) break;
        } else if (c == '/' && at + 1 < text.size() && text[at + 1] == '*') {
            at = text.find("*/", at + 2);
            if (at == std::string::npos) break;
            ++at;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            return at;
        }
    }
    throw std::runtime_error("A block that is never closed");
}

// How many blocks deeper than `from` the position `at` lies.
int DepthAt(const std::string& text, size_t from, size_t at) {
    int depth = 0;
    for (size_t scan = from; scan < at; ++scan) {
        if (text[scan] == '{') ++depth;
        if (text[scan] == '}') --depth;
    }
    return depth;
}

// The first match of `pattern` between `from` and `to` whose group `part` lies at the outer level of that range.
std::optional<std::smatch> FindOuter(const std::string& text, const std::regex& pattern, size_t from, size_t to,
                                     int part = 0) {
    const auto end = text.begin() + static_cast<ptrdiff_t>(to);
    for (auto at = std::sregex_iterator(text.begin() + static_cast<ptrdiff_t>(from), end, pattern);
         at != std::sregex_iterator(); ++at) {
        if (DepthAt(text, from, from + static_cast<size_t>(at->position(part))) == 0) return *at;
    }
    return std::nullopt;
}

// The first block of that name between `from` and `to`, at the outer level of that range.
std::optional<Block> FindBlock(const std::string& text, const std::string& name, size_t from, size_t to) {
    const std::regex opening{"(^|\\n)([ \\t]*)" + name + "[ \\t]*\\{"};
    const auto found = FindOuter(text, opening, from, to);
    if (!found) return std::nullopt;
    const size_t lineStart = from + static_cast<size_t>(found->position(2));
    const size_t open = from + static_cast<size_t>(found->position(0) + found->length(0));
    return Block{lineStart, open, ClosingBrace(text, open), (*found)[2].str()};
}

// Where the value of a setting that starts at `start` ends, before `limit`: just after its last character that is not
// blank, passing over strings and brackets, at the end of its line or statement, a comment, or, for a setting written
// as a call, the ")" that closes it.
size_t ValueEnd(const std::string& text, size_t start, size_t limit, bool call) {
    int depth = call ? 1 : 0;
    size_t end = start;
    for (size_t at = start; at < limit; ++at) {
        const char c = text[at];
        if (c == '"' || c == '\'') {
            for (++at; at < limit && text[at] != c && text[at] != '\n'; ++at) {
                if (text[at] == '\\') ++at;
            }
            end = std::min(at + 1, limit);
            continue;
        }
        if (c == '/' && at + 1 < limit && (text[at + 1] == '/' || text[at + 1] == '*')) break;
        if (depth == 0 && (c == '\n' || c == '\r' || c == ';' || c == '}' || c == ')' || c == ']')) break;
        if (c == '(' || c == '[' || c == '{') ++depth;
        if ((c == ')' || c == ']' || c == '}') && --depth == 0 && call) break;
        if (!std::isspace(static_cast<unsigned char>(c))) end = at + 1;
    }
    return end;
}

// One step of indentation further in than the block's own line, as the block's first indented line has it.
std::string InnerIndent(const std::string& text, const Block& block) {
    const std::regex line{"\\n([ \\t]+)\\S"};
    std::smatch found;
    const auto begin = text.begin() + static_cast<ptrdiff_t>(block.open);
    if (std::regex_search(begin, text.begin() + static_cast<ptrdiff_t>(block.close), found, line) &&
        found[1].length() > static_cast<ptrdiff_t>(block.indent.size())) {
        return found[1].str();
    }
    return block.indent + "    ";
}

Block AndroidBlock(const std::string& text, const fs::path& file) {
    const auto android = FindBlock(text, "android", 0, text.size());
    if (!android) throw std::runtime_error("No android block in " + file.string());
    return *android;
}

// A sub-project or file named by a kit stays inside the Gradle folder.
fs::path Inside(const fs::path& folder, const std::string& name) {
    const fs::path relative{name};
    if (name.empty() || relative.is_absolute() || relative.lexically_normal().string().starts_with("..")) {
        throw std::runtime_error("Not a path inside the Gradle project: \"" + name + "\"");
    }
    return folder / relative;
}

bool Write(const fs::path& file, const std::string& old, const std::string& text) {
    if (text == old) return false;
    FileInPlace::Replace(file, text);
    return true;
}

}  // namespace

namespace Zuv::Android {

bool AndroidBuildOptionAAPT2::Apply(const fs::path& gradleFolder) const {
    if (!fs::is_directory(gradleFolder)) throw std::runtime_error("No Gradle folder " + gradleFolder.string());
    const fs::path file = gradleFolder / "gradle.properties";
    const FileInPlace::EditLock lock{file};
    const std::string old = fs::exists(file) ? FileInPlace::Read(file) : "";
    const std::string ending{FileInPlace::LineEnding(old)}, value = Enable ? "true" : "false";
    std::string text = old;
    const std::regex line{"(^|\\n)([ \\t]*android\\.enableAapt2[ \\t]*[=:][ \\t]*)([^\\r\\n]*)"};
    if (std::smatch found; std::regex_search(old, found, line)) {
        text.replace(static_cast<size_t>(found.position(3)), static_cast<size_t>(found.length(3)), value);
    } else {
        if (!text.empty() && !text.ends_with('\n')) text += ending;
        text += "android.enableAapt2=" + value + ending;
    }
    return Write(file, old, text);
}

bool AndroidBuildOptionCompileSDKVersion::Apply(const fs::path& gradleFolder) const {
    if (CompileSDKVersion < 1 || CompileSDKVersion > 1000) {
        throw std::runtime_error("Not a compile SDK version: " + std::to_string(CompileSDKVersion));
    }
    const fs::path file = Inside(gradleFolder, Subproject) / "build.gradle";
    const FileInPlace::EditLock lock{file};
    const std::string old = FileInPlace::Read(file);
    std::string text = old;
    const Block android = AndroidBlock(text, file);
    // The setting starts a statement (a line, or after "{" or ";") and is the whole word: compileSdkPreview and
    // compileSdkExtension are other settings. Its value is the whole expression that follows, up to the end of the
    // statement or a comment.
    const std::regex setting{
        R"((^|[\n{;])[ \t]*(compileSdk(Version)?)([ \t]*=[ \t]*|[ \t]*\([ \t]*|[ \t]+)(?=[^\s;{}/)]))"};
    if (const auto found = FindOuter(text, setting, android.open, android.close, 2)) {
        const size_t at = android.open + static_cast<size_t>(found->position(0) + found->length(0));
        const bool call = found->str(4).find('(') != std::string::npos;
        text.replace(at, ValueEnd(text, at, android.close, call) - at, std::to_string(CompileSDKVersion));
    } else {
        const std::string ending{FileInPlace::LineEnding(old)};
        const size_t lineEnd = text.find('\n', android.open);
        const std::string line = InnerIndent(text, android) + "compileSdkVersion " + std::to_string(CompileSDKVersion);
        if (lineEnd == std::string::npos || lineEnd > android.close) {
            text.insert(android.open, ending + line + ending + android.indent);
        } else {
            text.insert(lineEnd + 1, line + ending);
        }
    }
    return Write(file, old, text);
}

AutoBuildOptionPackaginDoNotStrip::AutoBuildOptionPackaginDoNotStrip(std::string subProj,
                                                                     std::vector<std::string> rules)
    : SubProj(subProj.empty() ? "build.gradle" : std::move(subProj)), Rules(std::move(rules)) {}

bool AutoBuildOptionPackaginDoNotStrip::Apply(const fs::path& gradleFolder) const {
    for (const std::string& rule : Rules) {
        if (rule.empty() || rule.find_first_of("\"'\\\r\n$") != std::string::npos) {
            throw std::runtime_error("Not a packaging rule: \"" + rule + "\"");
        }
    }
    const fs::path file = Inside(gradleFolder, SubProj);
    const FileInPlace::EditLock lock{file};
    const std::string old = FileInPlace::Read(file);
    const std::string ending{FileInPlace::LineEnding(old)};
    std::string text = old;
    Block android = AndroidBlock(text, file);
    auto packaging = FindBlock(text, "packagingOptions", android.open, android.close);
    if (!packaging) {
        const std::string indent = InnerIndent(text, android);
        size_t at = android.close;
        while (at > android.open && (text[at - 1] == ' ' || text[at - 1] == '\t')) --at;
        const std::string block = indent + "packagingOptions {" + ending + indent + "}" + ending;
        text.insert(at, (text[at - 1] == '\n' ? "" : ending) + block);
        android = AndroidBlock(text, file);
        packaging = FindBlock(text, "packagingOptions", android.open, android.close);
    }
    const std::string inside = text.substr(packaging->open, packaging->close - packaging->open);
    std::string added;
    const std::string indent = InnerIndent(text, *packaging);
    for (const std::string& rule : Rules) {
        const std::regex present{"doNotStrip[ \\t(]*[\"']" +
                                 std::regex_replace(rule, std::regex{R"([.^$|()\[\]{}*+?])"}, R"(\$&)") + "[\"']"};
        if (std::regex_search(inside, present) || added.find('"' + rule + '"') != std::string::npos) continue;
        added.append(indent).append("doNotStrip \"").append(rule).append("\"").append(ending);
    }
    if (added.empty()) return false;
    size_t at = packaging->close;
    while (at > packaging->open && (text[at - 1] == ' ' || text[at - 1] == '\t')) --at;
    text.insert(at, (text[at - 1] == '\n' ? "" : ending) + added);
    return Write(file, old, text);
}

}  // namespace Zuv::Android
