/*
 * Registers the fields of the shader table and of its entries by name.
 */
#include "base/authoring/MasterShaderMap.h"

namespace grumm::MasterShaderConvertionTools {

DESCRIBE(ShaderTemplate)
{
    FIELD(Shader);
    FIELD(TemplateMaterial);
}

DESCRIBE(MasterShaderMap)
{
    FIELD(Entries);
}

}  // namespace grumm::MasterShaderConvertionTools
