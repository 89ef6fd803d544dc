#include "relayoutputactioneditor.h"

#include "changecheck.h"
#include "combofield.h"

#include <QComboBox>
#include <QDebug>

#include <climits>

RelayOutputActionEditor::RelayOutputActionEditor(QWidget* parent, const char* changeDebugLine)
    : ActionEditorBase(parent), m_changeDebugLine(changeDebugLine)
{
}

void RelayOutputActionEditor::bindChooser(QComboBox* chooser)
{
    m_chooser = chooser;
    ComboField::fill(chooser, {QStringLiteral("1"), QStringLiteral("2")}, {1, 2});
    m_output = new ComboField(
        chooser, [this] { return m_edited ? int(qMin<quint32>(m_edited->OutputId, INT_MAX)) : -1; },
        [this](int value) {
            if (m_edited)
                m_edited->OutputId = quint32(value);
        },
        this);
    connect(m_output, &ComboField::edited, this,
            &RelayOutputActionEditor::OnComboBoxParameter_CurrentIndexChanged);
}

void RelayOutputActionEditor::SetWidgetParameters(action_settings__trig_relay_typedef* edited,
                                                  action_settings__trig_relay_typedef* device)
{
    m_edited = edited;
    m_device = device;
    // An output other than 1 or 2 shows no selection and stays as stored until one is picked.
    m_output->load();
    CheckParametersChanged();
}

void RelayOutputActionEditor::OnComboBoxParameter_CurrentIndexChanged(int)
{
    qDebug().noquote() << m_changeDebugLine;
    CheckParametersChanged();
}

void RelayOutputActionEditor::CheckParametersChanged()
{
    if (!m_edited || !m_device)
        return;
    ChangeCheck check;
    check.field(m_chooser, m_edited->OutputId != m_device->OutputId);
    check.difference(m_edited->ActionType != m_device->ActionType);
    emit ActionParameters_Changed(check.changed(), check.valid());
}
