/*
 * Resolves a collection name and a sound name to a set of clips and plays it. A marker hands its
 * two names to the manager singleton, which walks its list for the collection, and the collection
 * finds the sound through an index from name to list position. That index is built when the
 * manager is created or a collection is added, and AddClip rebuilds it. A lookup that fails gives
 * null, while a play that finds no sound hands back the caller's source.
 */
#include "presentation/audio/QWAudio.h"

#include "engine/core/Find.h"

namespace grumm::QWAudio {

DESCRIBE(QWSound)
{
    FIELD(m_SoundName);
    FIELD(m_Audio);
}

DESCRIBE(QWSoundCollection)
{
    FIELD(m_Sounds);
}

DESCRIBE(QWSoundManager)
{
    FIELD(m_Collections);
}

DESCRIBE(QWSoundMarker)
{
    FIELD(m_Collection);
    FIELD(m_Sound);
}

QWSound* QWSoundCollection::operator[](std::string_view soundName)
{
    // Before OptimizeLookup has run there is no index, and the list itself is searched.
    if (!m_Lookup) {
        return FindOrNull(m_Sounds, soundName, &QWSound::m_SoundName);
    }
    const auto found = m_Lookup->find(soundName);
    return found == m_Lookup->end() ? nullptr : &m_Sounds[found->second];
}

QWSound* QWSoundCollection::operator[](int soundIndex)
{
    return soundIndex >= 0 && soundIndex < Count() ? &m_Sounds[soundIndex] : nullptr;
}

bool QWSoundCollection::ContainsSound(const AudioPoolRandomClip& sound) const
{
    return std::ranges::any_of(m_Sounds, [&](const QWSound& entry) { return &entry.m_Audio == &sound; });
}

std::vector<std::string> QWSoundCollection::GetSoundNames() const
{
    std::vector<std::string> names(m_Sounds.size());
    std::ranges::transform(m_Sounds, names.begin(), &QWSound::m_SoundName);
    return names;
}

void QWSoundCollection::AddClip(std::string name, AudioPoolRandomClip clip)
{
    // The comparison still reads the name, so it may be moved from only after this.
    std::erase_if(m_Sounds, [&](const QWSound& sound) { return sound.m_SoundName == name; });
    m_Sounds.push_back({std::move(name), std::move(clip)});
    // Erasing shifts positions: adding B to A, B, C leaves A, C, B, and C goes from 2 to 1. The
    // old index has to be cleared first, because OptimizeLookup returns at once when there is one.
    // A collection that had no index stays without.
    if (std::exchange(m_Lookup, std::nullopt))
        OptimizeLookup();
}

void QWSoundCollection::OptimizeLookup()
{
    if (m_Lookup)
        return;
    m_Lookup.emplace();
    for (int index = 0; const QWSound& sound : m_Sounds) {
        if (!m_Lookup->emplace(sound.Name(), index++).second)
            throw ContentError(Format("The collection {0} has two sounds named {1}", Name(), sound.Name()));
    }
}

void QWSoundManager::OnCreated()
{
    Super::OnCreated();
    for (const Ref<QWSoundCollection>& collection : m_Collections)
        collection->OptimizeLookup();
}

Ref<AudioSource> QWSoundManager::Play(std::string_view collectionName, std::string_view soundName,
                                      const Ref<AudioSource>& source)
{
    // Unlike in GetSound, an empty name is passed over here without a log entry.
    if (collectionName.empty() || soundName.empty())
        return source;
    const Ref<QWSoundCollection> collection = GetCollection(collectionName);
    if (!collection)
        Log::Error(Format("Unable to locate sound collection with name '{0}'", collectionName));
    else if (QWSound* sound = (*collection)[soundName])
        return sound->Audio().PlayClip(source);
    else
        Log::Error(Format("Collection '{0}' does not contain sound entry with name '{1}'", collectionName, soundName));
    return source;
}

Ref<QWSoundCollection> QWSoundManager::GetCollection(std::string_view collectionName) const
{
    for (const Ref<QWSoundCollection>& collection : m_Collections) {
        if (collection && !collectionName.empty() && collection->Name() == collectionName)
            return collection;
    }
    return nullptr;
}

QWSound* QWSoundManager::GetSound(std::string_view collectionName, std::string_view soundName) const
{
    if (collectionName.empty() || soundName.empty())
        Log::Error("Collection or sound name provided was null or empty.");
    else if (const Ref<QWSoundCollection> collection = GetCollection(collectionName))
        return (*collection)[soundName];
    else
        Log::Error(Format("Failed to locate collection: {0}", collectionName));
    return nullptr;
}

bool QWSoundManager::IscollectionRegistered(const Ref<QWSoundCollection>& collection) const
{
    return collection && std::ranges::count(m_Collections, collection) > 0;
}

void QWSoundManager::AddCollection(const Ref<QWSoundCollection>& collection)
{
    if (!collection)
        return;
    // Removal goes by name, so another collection of the same name gives way to this one, and
    // adding one twice leaves a single entry, now at the end.
    RemoveCollection(collection);
    m_Collections.emplace_back(collection)->OptimizeLookup();
}

void QWSoundManager::RemoveCollection(const Ref<QWSoundCollection>& collection)
{
    if (collection)
        RemoveCollection(collection->Name());
}

void QWSoundManager::RemoveCollection(std::string_view collectionName)
{
    // This handle is a copy held outside the list, so std::erase does not compare against an
    // element that it is shifting.
    if (const Ref<QWSoundCollection> registered = GetCollection(collectionName))
        std::erase(m_Collections, registered);
}

AudioPoolRandomClip* QWSoundMarker::GetClip() const
{
    const Ref<QWSoundManager> manager = QWSoundManager::Instance();
    if (QWSound* sound = manager ? manager->GetSound(m_Collection, m_Sound) : nullptr)
        return &sound->Audio();
    // GetSound has already logged an empty name or a missing collection, but for a missing sound
    // this is the only entry.
    Log::Error("Unable to locate QWSoundManager.Instance or no sound found matching this markers data.");
    return nullptr;
}

Ref<AudioSource> QWSoundMarker::Play(const Ref<AudioSource>& source) const
{
    const Ref<QWSoundManager> manager = QWSoundManager::Instance();
    return manager && manager->SoundsOn() ? manager->Play(m_Collection, m_Sound, source) : source;
}

}  // namespace grumm::QWAudio
