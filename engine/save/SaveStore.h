#pragma once
// The player's persistent preferences: 32-bit ints, floats and strings by key,
// kept in one SQLite file. Like a phone engine's preference store it is one
// global store reached through static functions.
//
// Rules the game relies on:
// - Every set is in the file when it returns (WAL, synchronous=NORMAL): a
//   process killed right after finds the value on the next Open. Flush, called
//   when the game goes to the background and on Close, makes it reach the disk
//   itself, so a power cut loses at most what came after the last Flush and
//   never damages the file. Inside a Transaction a set lands when the
//   outermost transaction commits.
// - An absent key, or a key stored with another type, reads as the caller's
//   default. A set replaces the key's value and type.
// - With no store open every call works on an in-memory store (a warning is
//   logged when it is created), so tests and headless tools never crash.
// - A damaged file (full integrity check, table shape) is salvaged: its
//   readable values go into a fresh file, the original is moved aside to
//   "<path>.damaged-<yyyyMMdd-HHmmss>", and every lost key that can still be
//   read is logged by name (the others as values lost).
// - A read-only save plays from its values in memory and says once, in the
//   log, that progress will not be kept (isKept() false).
// - A stored int beyond 32 bits saturates; a value stored with a type that
//   does not fit its kind reads as the default; both are logged.
// - Thread-safe. A Transaction holds the store for its thread until it ends,
//   so another thread's sets never land inside someone else's transaction.
#include <cstdint>
#include <mutex>
#include <string>

namespace engine {

class SaveStore {
  public:
    // Opens (or creates) the store file; the folder must exist. Closes the
    // store open before. Returns false (and logs) when the file cannot be used;
    // calls then work in memory. A damaged file is replaced, and that is true.
    static bool Open(const std::string& path);
    // Closes the file store; later calls work in memory. An open transaction
    // is rolled back (logged as an error) and its Transaction objects go inert.
    static void Close();
    // True while a file store is open (a read-only one included).
    static bool isOpen();
    // False when progress is not being kept: no file store, or a read-only one.
    static bool isKept();
    // Makes every set so far reach the disk itself (not only the operating
    // system). Does nothing inside a transaction or in memory; false on failure.
    static bool Flush();

    // Setters return false (and log) when the value could not be written.
    static bool SetInt(const std::string& key, int32_t value);
    static bool SetFloat(const std::string& key, float value);                // NaN and infinities round-trip
    static bool SetString(const std::string& key, const std::string& value);  // any bytes

    // The stored value, or defaultValue when absent or stored with another type.
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    // True when the key holds a value of any type.
    static bool HasKey(const std::string& key);
    // Removes the key (nothing happens when it is absent).
    static bool DeleteKey(const std::string& key);
    // Removes every key.
    static bool DeleteAll();

    // One rule that changes several keys runs inside one Transaction, so a
    // kill leaves either all of its changes or none.
    //
    // RAII, scoped, not movable; create and destroy it on the same thread.
    // Destroyed without Commit, it undoes every change made in its scope.
    // Nesting is safe: an inner scope joins the outer one (a savepoint); its
    // Commit keeps its changes for the outer commit, its rollback undoes only
    // its own. Only the outermost Commit writes to the disk.
    // When a write inside the transaction fails, the whole transaction is
    // doomed: later writes in it are refused and the outermost Commit rolls
    // everything back and returns false.
    class Transaction {
      public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        // Ends this scope keeping its changes. True when they are kept (for the
        // outermost scope: durable). A second call does nothing and gives false.
        bool Commit();

      private:
        void _Rollback();

        std::unique_lock<std::recursive_mutex> _lock;
        int _depth = 0;
        uint64_t _generation = 0;
        bool _began = false;
        bool _done = false;
    };
};

}  // namespace engine
