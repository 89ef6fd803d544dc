#include "numberchoiceactioneditor.h"

#include "changecheck.h"
#include "combofield.h"

#include <QComboBox>
#include <QDebug>

NumberChoiceActionEditor::NumberChoiceActionEditor(QWidget* parent, const char* changeDebugLine)
    : ActionEditorBase(parent), m_changeDebugLine(changeDebugLine)
{
}

void NumberChoiceActionEditor::bindChooser(QComboBox* chooser, int count)
{
    m_chooser = chooser;
    QStringList texts;
    QVector<int> values;
    for (int n = 1; n <= count; ++n) {
        texts << QString::number(n);
        values << n;
    }
    ComboField::fill(chooser, texts, values);
    m_number = new ComboField(
        chooser, [this] { return m_editedNumber ? int(*m_editedNumber) : -1; },
        [this](int value) {
            if (m_editedNumber)
                *m_editedNumber = static_cast<unsigned char>(value);
        },
        this);
    connect(m_number, &ComboField::edited, this,
            &NumberChoiceActionEditor::OnComboBoxParameter_CurrentIndexChanged);
}

void NumberChoiceActionEditor::loadRecords(const packed_quint16_le* editedType, unsigned char* editedNumber,
                                           const packed_quint16_le* deviceType,
                                           const unsigned char* deviceNumber)
{
    m_editedType = editedType;
    m_editedNumber = editedNumber;
    m_deviceType = deviceType;
    m_deviceNumber = deviceNumber;
    // A number outside the list is no record the device can take: it becomes 1, reported at once
    // (against the device's copy) so the slot can be written back.
    if (!m_number->load()) {
        qDebug().noquote() << QStringLiteral("ERROR IN %1::SetWidgetParmeters")
                                  .arg(QLatin1String(metaObject()->className()));
        *m_editedNumber = 1;
        m_number->load();
        CheckParametersChanged();
    }
    CheckParametersChanged();
}

void NumberChoiceActionEditor::OnComboBoxParameter_CurrentIndexChanged(int)
{
    qDebug().noquote() << m_changeDebugLine;
    CheckParametersChanged();
}

void NumberChoiceActionEditor::CheckParametersChanged()
{
    if (!m_editedNumber || !m_deviceNumber)
        return;
    ChangeCheck check;
    check.field(m_chooser, *m_editedNumber != *m_deviceNumber);
    check.difference(*m_editedType != *m_deviceType);
    emit ActionParameters_Changed(check.changed(), check.valid());
}
