/*
 * Serves localised text from tables that a worker thread reads and the calling thread installs.
 * InitializeAsync starts the load, and IsInitialized or WaitForInitialization joins it and hands
 * the result to _Install, which collects the locales and selects one. Lookups try the selected
 * locale, then English, then give an empty string, with a warning once per cause. Locale changes
 * reach subscribers through shared entries that a Subscription refers to only weakly.
 */
#include "engine/localization/Localization.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log/Log.h"

namespace engine {

namespace {
constexpr std::string_view kFallbackCode = "en";
}  // namespace

// Owned by the listener list and by any notification in progress. The Subscription holds a weak
// reference, so it can outlive the list and then simply finds nothing.
struct Localization::Subscription::Entry {
    LocaleChanged handler;
    bool active = true;
};

struct Localization::Listeners {
    std::vector<std::shared_ptr<Subscription::Entry>> entries;

    void Prune() {
        std::erase_if(entries, [](const auto& e) { return !e->active; });
    }
};

Localization::Subscription::Subscription(Subscription&& other) noexcept : _entry(std::move(other._entry)) {
    other._entry.reset();
}

Localization::Subscription& Localization::Subscription::operator=(Subscription&& other) noexcept {
    // Without this test, assigning a subscription to itself would end it in Reset.
    if (this != &other) {
        Reset();
        _entry = std::move(other._entry);
        other._entry.reset();
    }
    return *this;
}

void Localization::Subscription::Reset() {
    // The handler itself stays until the list drops the entry: it may be running.
    if (auto e = _entry.lock()) e->active = false;
    _entry.reset();
}

bool Localization::Subscription::IsActive() const {
    auto e = _entry.lock();
    return e && e->active;
}

Localization& Localization::Instance() {
    static Localization instance;
    return instance;
}

Localization::Localization() : _contentRoot("content"), _listeners(std::make_shared<Listeners>()) {}

Localization::~Localization() {
    if (_pending.valid()) _pending.wait();
}

void Localization::SetContentRoot(std::string root) {
    _contentRoot = std::move(root);
}

// Repeated calls do nothing until Shutdown. The worker gets its own copy of the content root, so a
// later SetContentRoot affects the next load, not this one.
void Localization::InitializeAsync() {
    if (_started) return;
    _started = true;
    _pending = std::async(std::launch::async, &Localization::_Load, _contentRoot);
}

// Can block until the files are read. get() leaves the future invalid, so each load is installed
// once; false means that no load has been started.
bool Localization::IsInitialized() {
    // Joining the worker here, rather than testing whether it is done, puts the end of the
    // initialisation at a point the caller fixes (a frame of the start-up chain), never at a
    // point that thread timing picks, so headless runs and replays stay frame-exact.
    if (!_initialized && _pending.valid()) _Install(_pending.get());
    return _initialized;
}

void Localization::WaitForInitialization() {
    InitializeAsync();
    if (_pending.valid()) _Install(_pending.get());
}

// A load still running is waited for and its result thrown away. Listeners and the content root
// are kept, so subscriptions go on working after a new initialisation.
void Localization::Shutdown() {
    if (_pending.valid()) _pending.wait();
    _pending = {};
    _started = false;
    _initialized = false;
    _tables.clear();
    _locales.clear();
    // With no selection left, the next _Install notifies listeners even if it picks the same
    // locale as before.
    _selected = -1;
    _logged.clear();
}

Localization::Loaded Localization::_Load(const std::string& root) {
    namespace fs = std::filesystem;
    // Problems are gathered as text and logged later by _Install, which keeps logging off the
    // worker thread.
    Loaded loaded;
    fs::path folder = fs::path(root) / "strings";
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".tsv") files.push_back(it->path());
    }
    if (ec) loaded.problems.push_back("Localization: cannot list " + folder.string() + ": " + ec.message());
    // Directory order is unspecified; sorting makes the order of reported problems repeatable.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // This catches files that could not be opened. An empty file sets the fail bit of text,
        // not of in, and goes on to Parse.
        if (!in) {
            loaded.problems.push_back("Localization: cannot read " + file.string());
            continue;
        }
        std::vector<StringTableIssue> issues;
        auto table = StringTable::Parse(file.stem().string(), text.str(), &issues);
        for (const auto& issue : issues) {
            loaded.problems.push_back(
                fmt::format("Localization: {}:{}: {}", file.string(), issue.line, issue.message));
        }
        // Issues alone do not reject a file: a table that parsed with some is still used.
        if (!table) continue;
        // Copied out first, since the next line moves the table that holds it.
        std::string name = table->name();
        loaded.tables.emplace(std::move(name), std::move(*table));
    }
    if (loaded.tables.empty())
        loaded.problems.push_back("Localization: no string tables in " + folder.string());
    return loaded;
}

void Localization::_Install(Loaded loaded) {
    for (const std::string& line : loaded.problems) Log::Error(line);
    _tables = std::move(loaded.tables);
    _locales.clear();
    for (const auto& [name, table] : _tables) {
        for (const std::string& code : table.locales()) {
            // Locales keep the order in which they are first seen: tables with en, ja and then en,
            // ko give en, ja, ko.
            if (!GetLocale(code)) _locales.push_back(Locale{code});
        }
    }
    // Must come before the selection below, whose handlers may ask for text; GetLocalizedString
    // returns nothing until this is set.
    _initialized = true;
    Log::Infof("Localization: {} tables, {} locales", _tables.size(), _locales.size());
    if (_locales.empty()) return;
    // English is preferred even when another locale comes first in the list.
    SetSelectedLocale(GetLocale(kFallbackCode) ? kFallbackCode : std::string_view(_locales.front().code));
}

// The pointer refers into _locales, so it does not survive Shutdown or another install.
const Locale* Localization::GetLocale(std::string_view code) const {
    for (const Locale& l : _locales) {
        if (l.code == code) return &l;
    }
    return nullptr;
}

const Locale* Localization::selectedLocale() const {
    return _selected >= 0 ? &_locales[static_cast<size_t>(_selected)] : nullptr;
}

bool Localization::SetSelectedLocale(std::string_view code) {
    auto it = std::find_if(_locales.begin(), _locales.end(), [&](const Locale& l) { return l.code == code; });
    if (it == _locales.end()) {
        Log::Warningf("Localization: no locale \"{}\"; the selection stays", code);
        return false;
    }
    int index = static_cast<int>(it - _locales.begin());
    // Choosing the current locale again succeeds without notifying anyone.
    if (index == _selected) return true;
    _selected = index;
    // Handlers get a copy: one that changes the selection again must not see this one move.
    Locale selected = *it;
    _Notify(selected);
    return true;
}

Localization::Subscription Localization::SubscribeSelectedLocaleChanged(LocaleChanged handler) {
    _listeners->Prune();
    auto entry = std::make_shared<Subscription::Entry>();
    entry->handler = std::move(handler);
    _listeners->entries.push_back(entry);
    Subscription s;
    s._entry = entry;
    return s;
}

void Localization::_Notify(const Locale& locale) {
    auto listeners = _listeners;  // a handler may end the service's listeners' last user
    // A handler added during the round is not called for this change, while one cancelled during
    // it is skipped, because the copied entries share their active flag. The copy also lets a
    // nested change prune the list without upsetting this loop.
    auto snapshot = listeners->entries;
    for (const auto& e : snapshot) {
        if (e->active && e->handler) e->handler(locale);
    }
    listeners->Prune();
}

const StringTable* Localization::GetTable(std::string_view name) const {
    auto it = _tables.find(name);
    return it == _tables.end() ? nullptr : &it->second;
}

void Localization::_LogOnce(std::string_view table, std::string_view key, const std::string& message) {
    // The newline keeps the two parts apart. Each table and key pair is logged once until Shutdown
    // clears the set.
    std::string id = std::string(table) + '\n' + std::string(key);
    if (_logged.insert(std::move(id)).second) Log::Warning(message);
}

std::string Localization::GetLocalizedString(std::string_view table, std::string_view key) {
    if (!IsInitialized()) return {};
    const StringTable* t = GetTable(table);
    if (!t) {
        // The empty key makes this one warning per table, however many keys are asked for.
        _LogOnce(table, {}, fmt::format("Localization: no string table \"{}\"", table));
        return {};
    }
    if (!t->Contains(key)) {
        _LogOnce(table, key, fmt::format("Localization: no key \"{}\" in table \"{}\"", key, table));
        return {};
    }
    const Locale* selected = selectedLocale();
    if (selected) {
        const std::string* text = t->Find(key, selected->code);
        // An empty cell counts as missing: with ja selected and its text blank, the English text
        // is returned and a warning names ja.
        if (text && !text->empty()) return *text;
    }
    const std::string* fallback = t->Find(key, kFallbackCode);
    std::string code = selected ? selected->code : std::string("(none)");
    if (fallback && !fallback->empty()) {
        _LogOnce(
            table, key,
            fmt::format("Localization: no {} text for \"{}\" in \"{}\"; English used", code, key, table));
        return *fallback;
    }
    // With en selected, both lookups were the same one, so the message names English once instead
    // of "en or English".
    std::string languages = code == kFallbackCode ? std::string("English") : code + " or English";
    _LogOnce(table, key, fmt::format("Localization: no {} text for \"{}\" in \"{}\"", languages, key, table));
    return {};
}

std::string Localization::GetLocalizedString(std::string_view table, std::string_view key,
                                             const std::vector<TextArg>& args) {
    std::string pattern = GetLocalizedString(table, key);
    // The missing text has been reported already, so there is nothing to format.
    if (pattern.empty()) return pattern;
    std::string problem;
    std::string text = FormatText(pattern, args, NumberSymbolsOfSelected(), &problem);
    if (!problem.empty()) {
        // The suffix gives format problems their own id, so they are logged even if this key has
        // already warned about a missing translation.
        _LogOnce(table, std::string(key) + "\nformat",
                 fmt::format("Localization: text \"{}\" of \"{}\": {}", key, table, problem));
    }
    return text;
}

NumberSymbols Localization::NumberSymbolsOfSelected() const {
    const Locale* locale = selectedLocale();
    return NumberSymbolsFor(locale != nullptr ? std::string_view(locale->code) : std::string_view("en"));
}

std::string Localization::FormatSelected(std::string_view pattern, const std::vector<TextArg>& args) const {
    // No problem string is passed, so unlike GetLocalizedString this logs nothing about a bad
    // pattern.
    return FormatText(pattern, args, NumberSymbolsOfSelected());
}

}  // namespace engine
