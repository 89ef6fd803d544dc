#include "widget_action__call_apt_id_settings.h"

#include "actiontext.h"
#include "changecheck.h"
#include "changemark.h"

#include "common/genlib_tablerows.h"
#include "common/genlib_text.h"

#include "ui_widget_action__call_apt_id_settings.h"

#include <QSignalBlocker>

widget_action__call_apt_id_settings::widget_action__call_apt_id_settings(QWidget* parent)
    : ActionEditorBase(parent), ui(new Ui::widget_action__call_apt_id_settings)
{
    ui->setupUi(this);
    finishForm(ui->cmbActionDummy, {QStringLiteral("lblApt_ID__Warnings")});
    connect(ui->txtAptID_ToCall, &QLineEdit::textChanged, this,
            &widget_action__call_apt_id_settings::OnTextBoxParameterChanged);
}

widget_action__call_apt_id_settings::~widget_action__call_apt_id_settings()
{
    delete ui;
}

void widget_action__call_apt_id_settings::SetWidgetParameters(action_settings__call_apt_id_typedef* edited,
                                                              action_settings__call_apt_id_typedef* device)
{
    m_edited = edited;
    m_device = device;
    ChangeMark::hideWarning(ui->lblApt_ID__Warnings);
    m_invalid = false;
    {
        const QSignalBlocker blocker(ui->txtAptID_ToCall);
        ui->txtAptID_ToCall->setText(ActionText::read(edited->AptId));
    }
    OnTextBoxParameterChanged(QString());
}

void widget_action__call_apt_id_settings::OnTextBoxParameterChanged(QString)
{
    if (!m_edited)
        return;
    m_invalid = false;
    ChangeMark::hideWarning(ui->lblApt_ID__Warnings);
    // Cut first, then clean: a character typed inside a full number pushes its last one out.
    QString number = ui->txtAptID_ToCall->text().left(6).toUpper();
    GENLIB__RemoveNonHexCharacters(number);
    if (number != ui->txtAptID_ToCall->text()) {
        const QSignalBlocker blocker(ui->txtAptID_ToCall);
        ui->txtAptID_ToCall->setText(number);
    }
    QString message;
    if (GENLIB__ValidateApartmentNumber(number, true, &message, nullptr, 0) != 0) {
        ChangeMark::showWarning(ui->lblApt_ID__Warnings, message);
        m_invalid = true;
    } else {
        ActionText::write(m_edited->AptId, number);
    }
    CheckParametersChanged();
}

void widget_action__call_apt_id_settings::CheckParametersChanged()
{
    ChangeCheck check;
    check.field(ui->txtAptID_ToCall, !ActionText::same(m_edited->AptId, m_device->AptId));
    check.difference(m_edited->ActionType != m_device->ActionType);
    check.invalid(m_invalid);
    emit ActionParameters_Changed(check.changed(), check.valid());
}
