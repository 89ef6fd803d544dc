#include "sipcallactioneditor.h"

#include "actiontext.h"
#include "changecheck.h"
#include "changemark.h"

#include <QCheckBox>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {
constexpr uint32_t DescriptionSize = 128;
}

SipCallActionEditor::SipCallActionEditor(QWidget* parent, const char* changeDebugLine)
    : ActionEditorBase(parent), m_changeDebugLine(changeDebugLine)
{
}

void SipCallActionEditor::bindForm(QLineEdit* first, QLabel* firstWarning, QLineEdit* description,
                                   QLabel* descriptionWarning, QCheckBox* video)
{
    m_first = first;
    m_firstWarning = firstWarning;
    m_description = description;
    m_descriptionWarning = descriptionWarning;
    m_video = video;
    m_description->setMaxLength(126);
    m_video->hide();
    connect(m_video, &QCheckBox::clicked, this, &SipCallActionEditor::OnCheckBoxParameter_Changed);
    connect(m_first, &QLineEdit::textChanged, this, &SipCallActionEditor::OnTextBoxParameterChanged);
    connect(m_description, &QLineEdit::textChanged, this, &SipCallActionEditor::OnTextBoxParameterChanged);
}

void SipCallActionEditor::loadRecords(const Common& edited, const Common& device, const QString& firstText)
{
    m_edited = edited;
    m_device = device;
    ChangeMark::hideWarning(m_firstWarning);
    m_invalid = false;
    {
        const QSignalBlocker b1(m_first), b2(m_description), b3(m_video);
        m_first->setText(firstText);
        m_description->setText(ActionText::read(edited.description, DescriptionSize));
        m_video->setChecked(*edited.enableVideo == 1);
    }
    OnTextBoxParameterChanged(QString());
}

void SipCallActionEditor::OnTextBoxParameterChanged(QString)
{
    qDebug().noquote() << m_changeDebugLine;
    if (!m_edited.type)
        return;
    ActionText::keepStorable(m_first);
    ActionText::keepStorable(m_description);
    m_invalid = false;
    ChangeMark::hideWarning(m_firstWarning);
    ChangeMark::hideWarning(m_descriptionWarning);
    if (!checkFirst(m_first->text())) {
        ChangeMark::showWarning(m_firstWarning);
        m_invalid = true;
    }
    if (m_description->text().isEmpty()) {
        ChangeMark::showWarning(m_descriptionWarning);
        m_invalid = true;
    }
    // Nothing is stored while either entry is invalid: the record keeps its last valid values.
    if (!m_invalid) {
        *m_edited.clientToUseId = 1;
        storeFirst();
        ActionText::write(m_edited.description, DescriptionSize, m_description->text());
    }
    CheckParametersChanged();
}

void SipCallActionEditor::OnCheckBoxParameter_Changed(bool)
{
    if (!m_edited.type)
        return;
    *m_edited.enableVideo = m_video->isChecked() ? 1 : 0;
    CheckParametersChanged();
}

void SipCallActionEditor::CheckParametersChanged()
{
    ChangeCheck check;
    check.field(m_description,
                !ActionText::same(m_edited.description, m_device.description, DescriptionSize));
    check.difference(*m_edited.type != *m_device.type);
    check.field(m_first, firstDiffers());
    check.difference(*m_edited.clientToUseId != *m_device.clientToUseId ||
                     *m_edited.enableVideo != *m_device.enableVideo);
    check.invalid(m_invalid);
    emit ActionParameters_Changed(check.changed(), check.valid());
}
