#include "ui/framework/SplashTextureManager.h"

#include "engine/assets/Resources.h"
#include "engine/render/Texture.h"

namespace grumm {
namespace {

Static<TextureResourceManager> s_Splash{TextureResourceManager("Core/Textures/LoadingScreen")};

}  // namespace

Ref<Texture> TextureResourceManager::RequestTexture()
{
    if (m_ReferenceCount++ == 0)
        m_Texture = Resources::Load<Texture>(m_TexturePath);
    return m_Texture;
}

void TextureResourceManager::ReturnTexture()
{
    m_ReferenceCount = std::max(m_ReferenceCount - 1, 0);
    if (m_ReferenceCount > 0)
        return;
    // A full-screen picture is megabytes on the graphics device, and a screen may hide long before the next release.
    // The device's copy goes at once, so that it is not held beside all that the uncovered screen first draws.
    if (m_Texture)
        m_Texture->ReleaseFromDevice();
    Destroy(std::exchange(m_Texture, nullptr));
}

TextureResourceManager& SplashTextureManager::Instance()
{
    return *s_Splash;
}

}  // namespace grumm
