#pragma once

#include <QStringList>
#include <QWidget>

class QComboBox;

// Common ground of the per-type action editors: the change signal the slot editor listens to and
// the look every action editor form shares.
class ActionEditorBase : public QWidget
{
    Q_OBJECT

public:
    explicit ActionEditorBase(QWidget* parent = nullptr);

    // The style sheet of the action editor forms; `warningLabels` (object names) are shown in red.
    static QString styleSheet(const QStringList& warningLabels = QStringList());

signals:
    // `changed`: the edited record differs from the device's copy (forced while a value is
    // invalid); `valid`: every entered value can be stored.
    void ActionParameters_Changed(bool changed, bool valid);

protected:
    // Called after setupUi: the shared look, and the placeholder where the slot editor's type
    // chooser stands hidden.
    void finishForm(QComboBox* dummy, const QStringList& warningLabels = QStringList());
};
