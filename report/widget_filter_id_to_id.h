#pragma once

#include <QWidget>

class QIntValidator;

namespace Ui {
class widget_filter_id_to_id;
}

// The ID range page of the report filter: From and To as device IDs. Apply is enabled only when
// both are whole decimal numbers from 1 to 65535 with From not above To.
class widget_filter_id_to_id : public QWidget
{
    Q_OBJECT
public:
    explicit widget_filter_id_to_id(QWidget* parent);
    ~widget_filter_id_to_id() override;

    // Sets both IDs when both fields hold an ID of 1 to 65535; otherwise leaves both as given.
    void GetFilterRange(quint16* from, quint16* to) const;
    void ResetFilter();
    int GetHeight() const;

signals:
    void CloseWindow();

private slots:
    void on_FilterFrom_textChanged(const QString&);
    void on_FilterTo_textChanged(const QString&);
    void on_pushButton_released();

private:
    void checkRange();

    Ui::widget_filter_id_to_id* ui;
    QIntValidator* m_fromValidator = nullptr;
    QIntValidator* m_toValidator = nullptr;
};
