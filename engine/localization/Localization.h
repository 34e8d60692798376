#pragma once
// The localisation service: locales, string tables and the selected locale.
//
// Content: every "<Table>.tsv" in <content root>/strings is one string table
// named after its file (format in StringTable.h); "Common" is the one the game
// reads. The available locales are the locale columns of the tables, in the
// order first met (tables in name order). The content root is the built
// content folder (the game sets it at boot; "content" relative to the working
// folder until then); table names are file names found there and never come
// from callers, so no lookup becomes a path.
//
// Life: one process-wide instance (Instance()) that outlives the game's scene
// reloads and restarts. InitializeAsync() reads the tables on a worker thread
// while the caller goes on; the results come into force on the main thread in
// the first IsInitialized() call after it, which waits for the worker if it is
// still reading. So the initialisation ends at a point of the caller's choosing
// (the same frame in every run), not when the thread happens to finish. Then
// the locale "en" is selected when available, else the first locale.
//
// Lookups: GetLocalizedString(table, key) gives the selected locale's text,
// else the "en" text, else empty text; a missing table, key or text is logged
// once per table and key. Before initialisation every lookup is empty.
//
// Everything but the worker's file reading runs on the main thread; the
// selected-locale-changed handlers run synchronously inside the call that
// changed the selection.
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/localization/Locale.h"
#include "engine/localization/StringTable.h"
#include "engine/localization/TextFormat.h"

namespace engine {

class Localization {
  public:
    using LocaleChanged = std::function<void(const Locale&)>;

    // Keeps a selected-locale-changed handler subscribed while it lives (move-only).
    class Subscription {
      public:
        Subscription() = default;
        ~Subscription() { Reset(); }
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        // Unsubscribes now (harmless when empty or already done); a handler removed
        // during a delivery is not called by it.
        void Reset();
        bool IsActive() const;

      private:
        friend class Localization;
        struct Entry;
        std::weak_ptr<Entry> _entry;
    };

    // The process-wide service the game uses.
    static Localization& Instance();

    Localization();
    ~Localization();
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;

    // The folder that holds strings/. Takes effect at the next InitializeAsync().
    void SetContentRoot(std::string root);
    const std::string& contentRoot() const { return _contentRoot; }

    // Starts reading the tables on a worker thread. Later calls do nothing until Shutdown().
    void InitializeAsync();
    // True once the tables are in force; false when InitializeAsync() was never called.
    // Main thread: after InitializeAsync(), waits for the worker and installs its results
    // (logging the content's faults and selecting the first locale).
    bool IsInitialized();
    // Blocks until the worker has finished and installs its results; starts it first
    // when InitializeAsync() was not called. Main thread.
    void WaitForInitialization();
    // Back to the state before InitializeAsync(): tables, locales and selection dropped
    // (waits for a running worker). Subscriptions stay. For tests and the app's end.
    void Shutdown();

    // The locales found in the tables (empty before initialisation).
    const std::vector<Locale>& availableLocales() const { return _locales; }
    // The first available locale whose code equals code, or null.
    const Locale* GetLocale(std::string_view code) const;
    // The selected locale, or null (before initialisation, or with no locales).
    const Locale* selectedLocale() const;
    // Selects the available locale of this code. Returns false and logs for a code
    // without a locale (the selection stays). Handlers run when the selection changed.
    bool SetSelectedLocale(std::string_view code);
    // Calls handler(new locale) at every change of the selection until the subscription ends.
    Subscription SubscribeSelectedLocaleChanged(LocaleChanged handler);

    // True when initialised with at least one table.
    bool hasStringDatabase() const { return _initialized && !_tables.empty(); }
    // The table of this name, or null.
    const StringTable* GetTable(std::string_view name) const;

    // The text of key in table for the selected locale, falling back to "en", then to "".
    std::string GetLocalizedString(std::string_view table, std::string_view key);
    // The same text with its "{0}", "{1}" items filled from args (TextFormat.h);
    // a fault of the text or a missing argument is logged once per table and key.
    std::string GetLocalizedString(std::string_view table, std::string_view key,
                                   const std::vector<TextArg>& args);
    // The number symbols of the selected locale (English before initialisation).
    NumberSymbols NumberSymbolsOfSelected() const;
    // A pattern filled from args with the selected locale's number symbols ("{0:N0}").
    std::string FormatSelected(std::string_view pattern, const std::vector<TextArg>& args) const;

  private:
    // What the worker read: the tables and the faults to log when they come into force.
    struct Loaded {
        std::map<std::string, StringTable, std::less<>> tables;
        std::vector<std::string> problems;
    };
    struct Listeners;
    static Loaded _Load(const std::string& root);
    void _Install(Loaded loaded);
    void _Notify(const Locale& locale);
    void _LogOnce(std::string_view table, std::string_view key, const std::string& message);

    std::string _contentRoot;
    std::future<Loaded> _pending;
    bool _started = false;
    bool _initialized = false;
    std::map<std::string, StringTable, std::less<>> _tables;
    std::vector<Locale> _locales;
    int _selected = -1;
    std::shared_ptr<Listeners> _listeners;
    std::set<std::string> _logged;
};

}  // namespace engine
