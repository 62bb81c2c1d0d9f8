/*
 * Opens a file of named assets and builds them one at a time on request. The request's ticks turn
 * an address into a path, read the file and have the text indexed by a scanner that steps over
 * values without building them. The bundle then keeps the text together with each entry's offset
 * and length, and loading parses just that slice before the asset database builds the object. The
 * index must come from the very text the bundle holds, or the slices would point at the wrong
 * bytes.
 */
#include "engine/asset/AssetBundle.h"

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// A forward-only reader over bundle text that skips JSON values without building them.
class Scanner {
public:
    // Keeps a view, so the text must outlive the scanner.
    explicit Scanner(std::string_view text) : text_(text) {}

    void skipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }
    bool atEnd() const { return pos_ >= text_.size(); }
    // The '\0' at the end matches none of the characters looked for, so callers can compare
    // without a bounds check of their own.
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }
    std::size_t pos() const { return pos_; }
    // Leading whitespace is consumed even when the character doesn't match, so a failed take can
    // still move the position.
    bool take(char c) {
        skipSpace();
        if (peek() != c) return false;
        ++pos_;
        return true;
    }
    // A string token, quotes included; false when it doesn't close.
    bool skipString() {
        // Expects to stand on the opening quote; whitespace is not skipped here.
        if (peek() != '"') return false;
        for (++pos_; pos_ < text_.size(); ++pos_) {
            // Steps over the character after a backslash, so the escaped quote in "a\"b" does not
            // end the token. If the text ends in a backslash, the position can land one past the
            // end, which atEnd still reports as the end.
            if (text_[pos_] == '\\') ++pos_;
            else if (text_[pos_] == '"') {
                ++pos_;
                return true;
            }
        }
        return false;
    }
    // Reads a string token and decodes it (escapes included) into `out`.
    bool readString(std::string& out) {
        skipSpace();
        const std::size_t start = pos_;
        if (!skipString()) return false;
        std::optional<Json> value = parseJson(text_.substr(start, pos_ - start));
        if (!value || !value->is_string()) return false;
        out = value->get<std::string>();
        return true;
    }
    // Skips one value: a string, an object or array with everything in it, or a bare word.
    bool skipValue() {
        skipSpace();
        if (peek() == '"') return skipString();
        if (peek() == '{' || peek() == '[') {
            // Counts brackets without matching their kinds, so [1} passes here and is rejected
            // when the entry is parsed on loading. For {"a":[1]} the depth goes 1, 2, 1, 0, and
            // the scan stops just after the last brace.
            int depth = 0;
            while (pos_ < text_.size()) {
                const char c = text_[pos_];
                if (c == '"') {
                    // Strings are skipped whole, so a brace inside one does not change the depth.
                    if (!skipString()) return false;
                    continue;
                }
                if (c == '{' || c == '[') {
                    if (++depth > kMaxJsonDepth) return false;
                } else if (c == '}' || c == ']') {
                    if (--depth == 0) {
                        ++pos_;
                        return true;
                    }
                }
                ++pos_;
            }
            return false;
        }
        // Numbers, true, false and null run up to the next delimiter and are not checked. An empty
        // run, as in "a":, with nothing before the comma, is a failure.
        const std::size_t start = pos_;
        while (pos_ < text_.size() && std::string_view(",}] \t\r\n").find(text_[pos_]) == std::string_view::npos) ++pos_;
        return pos_ > start;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

// A single pass over the top-level members. On failure `entries` may already hold some items, so
// it should be used only when the result is true.
bool AssetBundle::index(std::string_view text, std::vector<Entry>& entries, std::string& error) {
    entries.clear();
    Scanner in(text);
    bool sawAssets = false;
    if (!in.take('{')) {
        error = "not a JSON object";
        return false;
    }
    in.skipSpace();
    if (in.peek() != '}') {
        do {
            std::string key;
            if (!in.readString(key) || !in.take(':')) {
                error = "malformed member near byte " + std::to_string(in.pos());
                return false;
            }
            if (key == "format" || key == "version") {
                // The header: a bundle of another format or version would be read as something it
                // is not, template by template, so it is refused as a whole.
                in.skipSpace();
                const std::size_t start = in.pos();
                if (!in.skipValue()) {
                    error = "malformed value of \"" + key + "\"";
                    return false;
                }
                const std::optional<Json> value = parseJson(text.substr(start, in.pos() - start));
                const bool known = value && (key == "format" ? *value == Json(std::string(kFormat)) : *value == Json(kVersion));
                if (!known) {
                    error = log::concat("the header names ", key, " ", value ? dumpJson(*value) : std::string("(malformed)"),
                                        "; this build reads \"", kFormat, "\" version ", kVersion);
                    return false;
                }
                // Inside a do-while, continue goes to the loop condition, so the comma after this
                // member is still taken.
                continue;
            }
            // Unknown members are stepped over rather than refused.
            if (key != "assets") {
                if (!in.skipValue()) {
                    error = "malformed value of \"" + key + "\"";
                    return false;
                }
                continue;
            }
            if (!in.take('{')) {
                error = "\"assets\" is not an object";
                return false;
            }
            sawAssets = true;
            in.skipSpace();
            // An empty "assets" object is valid and has to be handled here, since the loop below
            // expects a name straight away.
            if (in.peek() == '}') {
                in.take('}');
                continue;
            }
            do {
                Entry entry;
                if (!in.readString(entry.name) || !in.take(':')) {
                    error = "malformed asset name near byte " + std::to_string(in.pos());
                    return false;
                }
                // Whitespace is skipped before the offset is taken, so the span starts on the
                // value itself. In {"assets":{"A":{"kind":"Text"}}} the entry A gets offset 15 and
                // length 15.
                in.skipSpace();
                entry.offset = in.pos();
                if (!in.skipValue()) {
                    error = "malformed entry \"" + entry.name + "\"";
                    return false;
                }
                entry.length = in.pos() - entry.offset;
                entries.push_back(std::move(entry));
            } while (in.take(','));
            if (!in.take('}')) {
                error = "\"assets\" does not close";
                return false;
            }
        } while (in.take(','));
    }
    if (!in.take('}')) {
        error = "the document does not close";
        return false;
    }
    in.skipSpace();
    if (!in.atEnd()) {
        error = "text after the document";
        return false;
    }
    if (!sawAssets) {
        error = "no \"assets\" object";
        return false;
    }
    return true;
}

// Stores the database as a plain pointer, so the database must outlive the bundle.
AssetBundle::AssetBundle(std::string name, std::string text, std::vector<Entry> entries, AssetDatabase& db)
    : name_(std::move(name)), text_(std::move(text)), entries_(std::move(entries)), db_(&db) {}

// When a name occurs twice in the file, the first entry wins; the later one stays in the list but
// is not reached by name.
const AssetBundle::Entry* AssetBundle::find(const std::string& assetName) const {
    for (const Entry& entry : entries_)
        if (entry.name == assetName) return &entry;
    return nullptr;
}

// Parses the entry's slice and builds a new object on every successful call, since nothing is
// cached here. The stored kind must equal the kind registered for the requested type, which is
// checked before the asset is built.
std::shared_ptr<const Asset> AssetBundle::loadAsset(std::type_index type, const std::string& assetName) {
    if (unloaded_) {
        log::error(log::concat("bundle ", name_, " is closed; can't load ", assetName));
        return nullptr;
    }
    const Entry* entry = find(assetName);
    if (!entry) return nullptr;
    std::string parseError;
    std::optional<Json> parsed = parseJson(std::string_view(text_).substr(entry->offset, entry->length), &parseError);
    if (!parsed) {
        log::error(log::concat("bundle ", name_, ": the entry of ", assetName, " is malformed: ", parseError));
        return nullptr;
    }
    if (!parsed->is_object()) return nullptr;
    const std::string kind = parsed->value("kind", std::string());
    if (kind != db_->kindOf(type)) return nullptr;  // asked for as another kind
    // An entry without "data" passes JSON null to the loader. It is static so that the reference
    // below has something lasting to bind to, and neither case copies the JSON.
    static const Json kNull;
    const Json& data = parsed->contains("data") ? (*parsed)["data"] : kNull;
    std::shared_ptr<Asset> asset = db_->fromJson(kind, data, assetName);
    if (!asset) return nullptr;
    ++readCount_;
    asset->setName(assetName);
    return asset;
}

std::vector<std::string> AssetBundle::allAssetNames() const {
    std::vector<std::string> names;
    for (const Entry& entry : entries_) names.push_back(entry.name);
    return names;
}

bool AssetBundle::contains(const std::string& assetName) const { return find(assetName) != nullptr; }

void AssetBundle::unload(bool unloadAllLoadedObjects) {
    (void)unloadAllLoadedObjects;
    // Sets the flag that makes loadAsset refuse; the text and entries remain, so contains and
    // allAssetNames still answer.
    unloaded_ = true;
}

AssetBundleRequest::AssetBundleRequest(std::string address, AssetDatabase& db) : address_(std::move(address)), db_(&db) {}

std::filesystem::path AssetBundleRequest::pathFromAddress(const std::string& address) {
    constexpr std::string_view kFile = "file://";
    // This prefix must be tested first, because the check for other schemes would match its "://"
    // as well.
    if (address.rfind(kFile, 0) == 0) return std::filesystem::path(address.substr(kFile.size()));
    if (address.find("://") != std::string::npos || address.rfind("jar:", 0) == 0) return {};
    return std::filesystem::path(address);
}

// The first tick just reports half progress. The second does the reading, indexing and finishing
// in one go, and later ticks return at once.
void AssetBundleRequest::tick() {
    if (isDone()) return;
    if (++ticks_ < 2) {
        setProgress(0.5f);
        return;
    }
    const std::filesystem::path path = pathFromAddress(address_);
    // An empty path marks an address with an unsupported scheme; it is treated like a file that
    // can't be read, with no attempt to open it.
    auto bytes = path.empty() ? std::nullopt : fileio::readAll(path);
    if (!bytes) {
        error_ = "can't read asset bundle at \"" + address_ + "\"";
        log::error(error_);
        finish();
        return;
    }
    downloadProgress_ = 1.0f;
    std::string indexError;
    std::vector<AssetBundle::Entry> entries;
    if (!AssetBundle::index(*bytes, entries, indexError)) {
        error_ = "\"" + address_ + "\" is not an asset bundle: " + indexError;
        log::error(error_);
        finish();
        return;
    }
    // Indexing must come before this move, as it reads the same bytes. Entries hold offsets rather
    // than pointers, so they still fit once the text belongs to the bundle.
    bundle_ = std::make_shared<AssetBundle>(path.filename().string(), std::move(*bytes), std::move(entries), *db_);
    finish();
}

}  // namespace engine
