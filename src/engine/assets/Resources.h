#pragma once

#include "engine/assets/AssetStore.h"
#include "engine/core/Time.h"

namespace engine {

// The store of what is packed into the game itself.
class Resources {
public:
    // A load that is polled. It is done from the next frame on.
    template <class T>
    class Request {
    public:
        explicit Request(std::string path) : m_Path(std::move(path)) {}
        bool IsDone() const { return Time::FrameCount() > m_Frame; }
        Ref<T> Result() const { return Load<T>(m_Path); }

    private:
        std::string m_Path;
        int m_Frame = Time::FrameCount();
    };

    static AssetStore& Store();

    // See AssetStore::Load.
    template <class T>
    static Ref<T> Load(std::string_view path)
    {
        return Store().Load<T>(path);
    }

    template <class T>
    static Request<T> LoadLater(std::string path)
    {
        return Request<T>(std::move(path));
    }
};

// The files in and below a folder of the host's.
std::unique_ptr<AssetSource> OpenFolder(std::string folder);

}  // namespace engine
