/*
 * Puts the time left into a translated pattern, either as one text or with the time and the words
 * in separate labels, and activates only the labels in use.
 */
#include "ui/widgets/progress/TimeLeftFixedWidthUI.h"

#include "base/text/TimespanExtension.h"
#include "engine/core/Strings.h"
#include "kits/widgets/display/Label.h"
#include "services/localisation/LocalisationManager.h"

namespace grumm {
namespace {

std::string WordsOf(std::string_view pattern)
{
    // Empty pieces are dropped, so "{0} left" gives "left" although the time comes first. Only the
    // first piece is used: "Only {0} left" gives "Only". A bare "{0}" gives an empty text.
    const std::vector<std::string> pieces = Split(pattern, "{0}", EmptyParts::Drop);
    return pieces.empty() ? std::string() : Trim(pieces.front());
}

}  // namespace

DESCRIBE(TimeLeftFixedWidthUI)
{
    FIELD(m_FullLabel);
    FIELD(m_splitCounter);
    FIELD(m_SplitText);
    METHOD(Test);
}

void TimeLeftFixedWidthUI::UpdateTimeLeft(TimeSpan span)
{
    // Exactly one day still counts as split.
    const bool isSplit = span.TotalDays() <= 1;
    m_FullLabel->GetObject().SetActive(!isSplit);
    m_splitCounter->GetObject().SetActive(isSplit);
    m_SplitText->GetObject().SetActive(isSplit);

    const std::string time = TimespanExtension::ToReadableString(span);
    const std::string pattern = Localise(LocalisationEnum::Time_X_Left);
    if (isSplit) {
        m_splitCounter->SetText(time);
        m_SplitText->SetText(WordsOf(pattern));
    } else {
        m_FullLabel->SetText(Replace(pattern, "{0}", time));
    }
}

void TimeLeftFixedWidthUI::Test()
{
    UpdateTimeLeft(TimeSpan(3, 0, 59));
}

}  // namespace grumm
