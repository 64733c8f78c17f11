#pragma once

#include "Prelude.h"

namespace engine {
class Texture;
}

namespace grumm {

// Holds a texture of the game's own resources for as long as somebody has requested it and not returned it.
class TextureResourceManager {
public:
    explicit TextureResourceManager(std::string path) : m_TexturePath(std::move(path)) {}

    // Empty when there is no such texture; the request counts all the same.
    Ref<Texture> RequestTexture();
    // After the last return the texture is destroyed at the frame's end; a request after that loads it again. So a
    // holder that hands it to another lets the other ask first.
    void ReturnTexture();
    int ReferenceCount() const { return m_ReferenceCount; }

private:
    std::string m_TexturePath;
    Ref<Texture> m_Texture;
    int m_ReferenceCount = 0;
};

namespace SplashTextureManager {

// The holder of the picture that all loading screens share.
TextureResourceManager& Instance();

}  // namespace SplashTextureManager

}  // namespace grumm
