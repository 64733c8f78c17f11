#include "game/hero/GrummController.h"
#include "support/GameTest.h"

namespace grumm {
namespace {

// The fields of the first component, anywhere in a document, that has the key.
Json* FindFieldsWith(Json& node, std::string_view key)
{
    if (node.IsObject()) {
        if (node.Contains(key))
            return &node;
        for (auto& [name, value] : node.AsObject()) {
            if (Json* found = FindFieldsWith(value, key))
                return found;
        }
    }
    return nullptr;
}

struct Slip {
    const char* m_What;
    const char* m_Key;  // of a component that gets the slip
    const char* m_Field;
    Json m_Value;
    const char* m_Object;  // which the error line names
};

void PrintTo(const Slip& slip, std::ostream* stream)
{
    *stream << slip.m_What;
}

// A slip that gets past the packer costs only its own field: the menu and a run still come, and one error line names
// the object and the field.
class SlipsInSceneTest : public GameTest, public testing::WithParamInterface<Slip> {};

TEST_P(SlipsInSceneTest, CostsOnlyItsField)
{
    const Slip& slip = GetParam();
    const std::string file = "Scenes/Main.json";
    Json scene = Json::Parse(host.files.Read(host.files.DataFolder() + "/" + file).value()).value();
    Json* fields = FindFieldsWith(scene, slip.m_Key);
    ASSERT_TRUE(fields);
    fields->Set(slip.m_Field, slip.m_Value);
    AddFile(file, scene.Dump());

    Launch();
    Profile().SetSettingCloud("TutorialComplete", true);
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_THAT(errors, testing::ElementsAre(
                            testing::AllOf(testing::HasSubstr(slip.m_Object), testing::HasSubstr(slip.m_Field))));
    Boot();
    StartRun();
    RunSeconds(3);
    EXPECT_EQ(Game().state(), State::Endless);
    EXPECT_GT(GrummController::Instance()->Distance(), 20);
}

INSTANTIATE_TEST_SUITE_P(
    Slips, SlipsInSceneTest,
    testing::Values(Slip{"UnknownField", "m_GrummTransformRoot", "m_JumpForse", 12, "Grumm (GrummController)"},
                    Slip{"WrongType", "m_GrummTransformRoot", "m_JumpForce", "high", "Grumm (GrummController)"},
                    Slip{"SpeedOutsideItsRange", "m_GrummTransformRoot", "m_MinVelocity", -16,
                         "Grumm (GrummController)"},
                    Slip{"MissingClip", "m_SpinAudio", "m_SpinAudio", Json::Object({{"m_Clip", "Core/Audio/UI/Spn"}}),
                         "Wardrobe (Character)"}),
    [](const testing::TestParamInfo<Slip>& info) { return info.param.m_What; });

}  // namespace
}  // namespace grumm
