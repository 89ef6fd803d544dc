#include "actioneditorbase.h"

#include <QComboBox>

ActionEditorBase::ActionEditorBase(QWidget* parent) : QWidget(parent) {}

QString ActionEditorBase::styleSheet(const QStringList& warningLabels)
{
    QStringList warnings{QStringLiteral("QLabel#lblRelay1Name__Warnings"),
                         QStringLiteral("QLabel#lblRelay2Name__Warnings")};
    for (const QString& name : warningLabels)
        warnings << QStringLiteral("QLabel#") + name;
    return QStringLiteral(
               "QLabel:enabled { font: italic 11px \"MS Shell Dlg 2\"; color: rgb(62, 69, 67); }\n"
               "QLabel:disabled { font: italic 11px \"MS Shell Dlg 2\"; color: rgba(62, 69, 67, 120); }\n") +
           warnings.join(QStringLiteral(", ")) +
           QStringLiteral(
               " { font: bold 11px \"MS Shell Dlg 2\"; color: rgb(255, 0, 0); }\n"
               "QLabel#label_IN1_MODE2_InConversationAndRingingState_Action, "
               "QLabel#label_IN1_MODE2_InStandbyState_Action "
               "{ font: bold 11px \"MS Shell Dlg 2\"; color: rgb(62, 69, 67); }\n"
               "QGroupBox:enabled { font: bold 11px \"MS Shell Dlg 2\"; color: rgb(0, 94, 184); }\n"
               "QGroupBox:disabled { font: bold 11px \"MS Shell Dlg 2\"; color: rgb(62, 69, 67); }\n"
               "QCheckBox:enabled { font: italic 11px \"MS Shell Dlg 2\"; color: rgb(62, 69, 67); }\n"
               "QPushButton:enabled { background-color: rgb(209, 211, 211); border: 1px solid rgb(62, 69, "
               "67); "
               "border-radius: 6px; font: bold 11px \"MS Shell Dlg 2\"; color: rgb(62, 69, 67); }\n"
               "QPushButton:disabled { background-color: rgb(209, 211, 211); border: 1px solid rgb(255, 255, "
               "255); "
               "border-radius: 6px; font: italic 11px \"MS Shell Dlg 2\"; color: rgb(62, 69, 67); }\n"
               "QPushButton:pressed { background-color: rgb(62, 69, 67); border: 1px solid rgb(62, 69, 67); "
               "border-radius: 6px; font: bold 11px \"MS Shell Dlg \"; color: rgb(209, 211, 211); }\n"
               "QHeaderView { font: bold 11px \"MS Shell Dlg 2\"; color: rgb(0, 94, 184); }\n"
               "QTableWidget { font: 11px \"MS Shell Dlg 2\"; color: rgb(62, 69, 67); }\n"
               "QMenuBar { font: bold 11px \"MS Shell Dlg 2\"; color: rgb(62, 69, 67); }\n"
               "QLineEdit { font: bold 11px \"MS Shell Dlg 2\"; color: rgb(62, 69, 67); }\n");
}

void ActionEditorBase::finishForm(QComboBox* dummy, const QStringList& warningLabels)
{
    setStyleSheet(styleSheet(warningLabels));
    if (dummy)
        dummy->hide();
}
