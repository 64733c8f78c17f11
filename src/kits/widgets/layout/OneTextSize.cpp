/*
 * Gives the labels found under one name a common largest size. Each late frame it gathers them
 * from the rows and writes down what their size was found for: the least size and each label's
 * address, width and text. Only when that text differs from the one kept in m_Fitted are the
 * labels measured again.
 */
#include "kits/widgets/layout/OneTextSize.h"

#include "kits/widgets/display/Label.h"

namespace kits {

DESCRIBE(OneTextSize)
{
    FIELD(m_Names);
    FIELD(m_Rows);
}

namespace {

std::vector<Ref<Label>> LabelsOfRow(const Transform& row, std::string_view name)
{
    std::vector<Ref<Label>> labels;
    // A path leads to one object and so to one label at most; a plain name can match several
    // labels in a row.
    if (name.starts_with("./")) {
        const Ref<Transform> found = row.Find(name.substr(2));
        if (const Ref<Label> label = found ? found->GetComponent<Label>() : nullptr;
            label && label->IsActiveAndEnabled())
            labels.push_back(label);
        return labels;
    }
    for (const Ref<Label>& label : row.GetObject().GetComponentsInChildren<Label>())
        if (label->GetTransform().Name() == name)
            labels.push_back(label);
    return labels;
}

}  // namespace

void OneTextSize::OnLateFrame()
{
    m_Fitted.resize(m_Names.size());
    for (size_t name = 0; name < m_Names.size(); ++name) {
        std::vector<Label*> column;
        // The least size follows the window.
        std::string fitted = std::to_string(Label::LeastSize()) + '\n';
        for (const Transform& row : GetTransform().Children()) {
            if (!m_Rows.empty() && std::ranges::find(m_Rows, row.Name()) == m_Rows.end())
                continue;
            for (const Ref<Label>& label : LabelsOfRow(row, m_Names[name])) {
                column.push_back(label.Get());
                // The address makes a replaced label count as a change even when its text and
                // width are the same.
                fitted += std::to_string(reinterpret_cast<uintptr_t>(label.Get())) + ' ' +
                          std::to_string(label->Width()) + ' ' + label->Text() + '\n';
            }
        }
        if (fitted == m_Fitted[name])
            continue;
        m_Fitted[name] = std::move(fitted);
        int least = std::numeric_limits<int>::max();
        // The minimum has to be known before any label is set: fitted sizes of 24, 18 and 20 give
        // all three 18.
        for (const Label* label : column)
            least = std::min(least, label->OwnFittedSize());
        for (Label* label : column)
            label->SetLargestSize(least);
    }
}

}  // namespace kits
