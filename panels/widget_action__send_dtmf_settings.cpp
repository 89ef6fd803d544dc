#include "widget_action__send_dtmf_settings.h"

#include "actiontext.h"
#include "changecheck.h"
#include "changemark.h"

#include "ui_widget_action__send_dtmf_settings.h"

#include <QSignalBlocker>

namespace {

// The tones a device can send.
QString tonesOnly(const QString& text)
{
    QString tones;
    for (const QChar c : text) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('*') ||
            c == QLatin1Char('#'))
            tones += c;
    }
    return tones;
}

} // namespace

widget_action__send_dtmf_settings::widget_action__send_dtmf_settings(QWidget* parent)
    : ActionEditorBase(parent), ui(new Ui::widget_action__send_dtmf_settings)
{
    ui->setupUi(this);
    finishForm(ui->cmbActionDummy, {QStringLiteral("lblDtmf__Warnings")});
    ui->txtDtmf->setMaxLength(126);
    ui->txtDtmfDescription->setMaxLength(126);
    connect(ui->txtDtmf, &QLineEdit::textChanged, this,
            &widget_action__send_dtmf_settings::OnTextBoxParameterChanged);
    connect(ui->txtDtmfDescription, &QLineEdit::textChanged, this,
            &widget_action__send_dtmf_settings::OnTextBoxParameterChanged);
}

widget_action__send_dtmf_settings::~widget_action__send_dtmf_settings()
{
    delete ui;
}

void widget_action__send_dtmf_settings::SetWidgetParameters(action_settings__send_dtmf_typedef* edited,
                                                            action_settings__send_dtmf_typedef* device)
{
    m_edited = edited;
    m_device = device;
    ChangeMark::hideWarning(ui->lblDtmf__Warnings);
    m_invalid = false;
    {
        const QSignalBlocker b1(ui->txtDtmf), b2(ui->txtDtmfDescription);
        ui->txtDtmf->setText(ActionText::read(edited->DtmfString));
        ui->txtDtmfDescription->setText(ActionText::read(edited->Description));
    }
    OnTextBoxParameterChanged(QString());
}

void widget_action__send_dtmf_settings::OnTextBoxParameterChanged(QString)
{
    if (!m_edited)
        return;
    m_invalid = false;
    ChangeMark::hideWarning(ui->lblDtmf__Warnings);
    {
        const QString text = ui->txtDtmf->text();
        const QString tones = tonesOnly(text);
        if (tones != text) {
            // The cursor stays behind the character it followed.
            const int cursor = tonesOnly(text.left(ui->txtDtmf->cursorPosition())).size();
            const QSignalBlocker blocker(ui->txtDtmf);
            ui->txtDtmf->setText(tones);
            ui->txtDtmf->setCursorPosition(cursor);
        }
    }
    ActionText::keepStorable(ui->txtDtmfDescription);
    if (ui->txtDtmf->text().isEmpty()) {
        ChangeMark::showWarning(ui->lblDtmf__Warnings);
        m_invalid = true;
    } else {
        ActionText::write(m_edited->DtmfString, ui->txtDtmf->text());
        ActionText::write(m_edited->Description, ui->txtDtmfDescription->text());
    }
    CheckParametersChanged();
}

void widget_action__send_dtmf_settings::CheckParametersChanged()
{
    ChangeCheck check;
    check.field(ui->txtDtmf, !ActionText::same(m_edited->DtmfString, m_device->DtmfString));
    check.difference(m_edited->ActionType != m_device->ActionType);
    check.field(ui->txtDtmfDescription, !ActionText::same(m_edited->Description, m_device->Description));
    check.invalid(m_invalid);
    emit ActionParameters_Changed(check.changed(), check.valid());
}
