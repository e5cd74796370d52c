// Small values that last from one run to the next, in the data folder. Main thread only.
//
//     Prefs::SetInt("IP_Index", Prefs::GetInt("IP_Index") + 1);
//
// No call throws. A damaged store is set aside as "<file>.damaged" and an empty one takes its place; a folder that
// cannot be written is logged once; what it holds is still read, and changes then last for this run.
#pragma once

#include <string>

namespace engine {

enum class StoreFile { Prefs, Protected };

template <StoreFile>
class Store {
public:
    /// `otherwise` when the key is absent or holds the other type.
    static std::string GetString(const std::string& key, const std::string& otherwise = "");
    static int GetInt(const std::string& key, int otherwise = 0);
    static bool HasKey(const std::string& key);

    /// A change survives the death of the process as soon as the call returns, without waiting for the disk.
    static void SetString(const std::string& key, const std::string& value);
    static void SetInt(const std::string& key, int value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    /// Waits for the disk, so that the changes so far survive a power cut too.
    static void Save();
};

/// Progress and settings.
using Prefs = Store<StoreFile::Prefs>;
/// Secrets: a file of its own that only its owner can read. What is deleted is overwritten by the next Save.
using ProtectedStore = Store<StoreFile::Protected>;

}  // namespace engine
