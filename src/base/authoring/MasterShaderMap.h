#pragma once

#include "Prelude.h"
#include "engine/render/Material.h"

namespace grumm::MasterShaderConvertionTools {

struct ShaderTemplate {
    RECORD(ShaderTemplate);

    std::optional<engine::Shader> Shader;
    Ref<Material> TemplateMaterial;
};

// For tools that convert materials: the material to start from, for each shader.
class MasterShaderMap : public Asset {
    TYPE(MasterShaderMap, Asset);

public:
    std::vector<ShaderTemplate> Entries;
};

}  // namespace grumm::MasterShaderConvertionTools
