#pragma once

#include "base/SingletonComponent.h"
#include "presentation/audio/AudioPoolClip.h"

// Sounds by name, for authored data that would rather not refer to a clip.
namespace grumm::QWAudio {

struct QWSound {
    RECORD(QWSound);

    const std::string& Name() const { return m_SoundName; }
    AudioPoolRandomClip& Audio() { return m_Audio; }

    std::string m_SoundName;
    AudioPoolRandomClip m_Audio;
};

// Named sounds. The collection's own name is that of the asset. What it gives out is null when there is no such sound,
// and lasts until the next AddClip.
class QWSoundCollection : public Asset {
    TYPE(QWSoundCollection, Asset);

public:
    QWSound* operator[](std::string_view soundName);
    QWSound* operator[](int soundIndex);
    int Count() const { return static_cast<int>(m_Sounds.size()); }
    bool ContainsSound(std::string_view soundName) { return (*this)[soundName] != nullptr; }
    // That very set, not an equal one.
    bool ContainsSound(const AudioPoolRandomClip& sound) const;
    std::vector<std::string> GetSoundNames() const;

    // The sound goes to the end, and an earlier one of its name is dropped.
    void AddClip(std::string name, AudioPoolRandomClip clip);
    // Throws when the list holds a name twice.
    void OptimizeLookup();

private:
    std::vector<QWSound> m_Sounds;
    std::optional<std::map<std::string, int, std::less<>>> m_Lookup;
};

// The registered collections, one of each name.
class QWSoundManager : public SingletonComponent<QWSoundManager> {
    TYPE(QWSoundManager, SingletonComponent<QWSoundManager>);

public:
    // Only markers heed it.
    bool SoundsOn() const { return m_SoundsOn; }
    void SetSoundsOn(bool on) { m_SoundsOn = on; }

    // Gives the source that plays it, or `source` itself when there is no such sound.
    Ref<AudioSource> Play(std::string_view collectionName, std::string_view soundName,
                          const Ref<AudioSource>& source = {});
    Ref<QWSoundCollection> GetCollection(std::string_view collectionName) const;
    QWSound* GetSound(std::string_view collectionName, std::string_view soundName) const;

    bool IsCollectionRegistered(std::string_view collectionName) const { return bool(GetCollection(collectionName)); }
    bool IscollectionRegistered(const Ref<QWSoundCollection>& collection) const;
    void AddCollection(const Ref<QWSoundCollection>& collection);
    void RemoveCollection(const Ref<QWSoundCollection>& collection);
    void RemoveCollection(std::string_view collectionName);

private:
    void OnCreated() override;

    std::vector<Ref<QWSoundCollection>> m_Collections;
    bool m_SoundsOn = true;
};

// Names a sound of a collection.
struct QWSoundMarker {
    RECORD(QWSoundMarker);

    const std::string& Collection() const { return m_Collection; }
    const std::string& Sound() const { return m_Sound; }
    void SetSound(std::string collection, std::string sound) { *this = {std::move(collection), std::move(sound)}; }
    AudioPoolRandomClip* GetClip() const;
    Ref<AudioSource> Play(const Ref<AudioSource>& source = {}) const;

    std::string m_Collection;
    std::string m_Sound;
};

}  // namespace grumm::QWAudio
