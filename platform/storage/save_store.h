// The save store: typed values under string keys in named files of the user's data folder.
//
//   SaveStore::Save("Coins", 120);
//   int coins = SaveStore::Load("Coins", 0);
//   SaveStore::Save("cameraPosition0", Vec2{1, 2}, "Slot0.sav");
//
// Values are written through SerialTraits (numbers, bools, strings, Vec2/Vec3, Color, lists of these,
// records with a Visit method); references inside plain values are not kept. Each file is cached in
// memory and written atomically after every operation that changes it (or once at the end of a Batch).
// A damaged file (not a JSON object, nested deeper than 256 levels, or above 64 MiB) reads as empty with
// one log line and is kept aside as "<file>.corrupt" (then ".corrupt.2", ...: earlier copies are never
// replaced). A file that cannot be read (no permission, a folder, a FIFO), or a damaged one that cannot be
// moved aside, reads as empty and is left alone: changes to it stay in memory and are never written over
// it. A value of the wrong type reads as the default. Main thread only.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial/visit.h"

namespace engine {

class GameObject;
class Transform;

template <class T> struct SaveKey;

class SaveStore {
 public:
  // Appended to file names given without an extension.
  static constexpr std::string_view kFileExtension = ".sav";
  static constexpr std::string_view kDefaultFile = "SaveFile.sav";

  // File names are relative to the data folder ("Slot3.sav", "Slots/3"); absolute names and ".." are
  // refused with a log line.
  template <class T> static void Save(std::string_view key, const T& value, std::string_view file = kDefaultFile);
  static void Save(std::string_view key, const char* value, std::string_view file = kDefaultFile) {
    Save(key, std::string(value), file);
  }
  // The stored value, or defaultValue when the key is missing or holds another type.
  template <class T> static T Load(std::string_view key, const T& defaultValue, std::string_view file = kDefaultFile);
  static std::string Load(std::string_view key, const char* defaultValue, std::string_view file = kDefaultFile) {
    return Load(key, std::string(defaultValue), file);
  }

  template <class T> static void Save(const SaveKey<T>& k, const T& value) { Save(k.key, value, k.file); }
  template <class T> static T Load(const SaveKey<T>& k) { return Load(k.key, k.defaultValue, k.file); }

  // Raw JSON values, for callers with their own format. Find's pointer lives until the next store call.
  static void SaveJson(std::string_view key, Json value, std::string_view file = kDefaultFile);
  static const Json* FindJson(std::string_view key, std::string_view file = kDefaultFile);

  // An object tree with its components' fields (see ObjectTree). Load builds it under parent
  // (nullptr: scene root) and returns the new live root, or nullptr when the key is missing or malformed.
  static void SaveObjectTree(std::string_view key, const GameObject* root, std::string_view file = kDefaultFile);
  static GameObject* LoadObjectTree(std::string_view key, Transform* parent, std::string_view file = kDefaultFile);

  static bool KeyExists(std::string_view key, std::string_view file = kDefaultFile);
  static void DeleteKey(std::string_view key, std::string_view file = kDefaultFile);
  // Keys in insertion order: a re-saved key keeps its place, a deleted then saved key goes last.
  static std::vector<std::string> GetKeys(std::string_view file = kDefaultFile);
  static bool FileExists(std::string_view file = kDefaultFile);
  // Removes the file and its cached values (a ".corrupt" copy is kept).
  static void DeleteFile(std::string_view file = kDefaultFile);

  // Writes every file with pending changes (after a failed write or inside a Batch).
  static void Flush();
  // Writes pending changes, then forgets every cached file: the next access reads the disk again.
  static void ClearCache();
  // Sets the user's data folder (--data-dir); pending changes go to the old folder first.
  static void SetDataFolder(const std::filesystem::path& folder);
  static const std::filesystem::path& DataFolder();
  // Absolute path of a store file, or empty for a refused name.
  static std::filesystem::path FilePath(std::string_view file = kDefaultFile);

  // Defers the writes of every operation in its scope to its end (nested batches write at the outermost).
  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
  };

 private:
  static const RefContext& PlainValues();
  static void ReportWrongType(std::string_view key, std::string_view file);
};

// A save-store key with its single default, as the game's settings table lists them:
//   inline const SaveKey<float> kMusic{"Music", 1.f};   float music = SaveStore::Load(kMusic);
template <class T> struct SaveKey {
  std::string_view key;
  T defaultValue;
  std::string_view file = SaveStore::kDefaultFile;
};

template <class T> void SaveStore::Save(std::string_view key, const T& value, std::string_view file) {
  Json j;
  SerialTraits<T>::Write(value, j, PlainValues());
  SaveJson(key, std::move(j), file);
}

template <class T> T SaveStore::Load(std::string_view key, const T& defaultValue, std::string_view file) {
  const Json* j = FindJson(key, file);
  if (!j) return defaultValue;
  T value = defaultValue;
  if (SerialTraits<T>::Read(value, *j, PlainValues())) return value;
  ReportWrongType(key, file);
  return defaultValue;
}

}  // namespace engine
