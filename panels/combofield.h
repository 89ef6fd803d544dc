#pragma once

#include <QObject>
#include <QStringList>
#include <QVector>

#include <functional>

class QComboBox;

// A combo box bound to one stored field. The field is read and written through two functions,
// called at the moment of use (no pointer into an image is kept), so a reload of the host's
// images never leaves the combo writing into freed memory.
//
// - load() selects the item of the stored value with the combo's signals blocked. A stored value
//   no item carries stays as stored: the combo then shows no selection (index -1) until the
//   installer picks an item, and nothing is written on its behalf.
// - A pick by the installer (mouse, keyboard, wheel: the combo's activated()) writes the item's
//   value into this field only, then emits edited(). Index -1 is never written.
// - A guard may refuse a pick (a choice the firmware lacks): the combo goes back to the stored
//   value, nothing is written and refused() is emitted; the guard shows its own box.
//
// Item values are the items' Qt::UserRole data when set, their index otherwise.
//
//   m_ringtone = new ComboField(ui->cmbRingToneVolume,
//                               [this] { return m_work->Get_RingtoneVolume(); },
//                               [this](int v) { m_work->Set_RingtoneVolume(uint8_t(v)); }, this);
//   connect(m_ringtone, &ComboField::edited, this, &Panel::CheckParametersChanged);
//   m_ringtone->load();                                   // in SetWidgetParameters
class ComboField : public QObject
{
    Q_OBJECT

public:
    using Reader = std::function<int()>;
    using Writer = std::function<void(int)>;
    using Guard = std::function<bool(int value)>;

    ComboField(QComboBox* combo, Reader read, Writer write, QObject* parent = nullptr);

    // A combo bound to one field of a view that the page makes anew at each load: `view()` gives
    // the view of the moment (nullptr before the first load: nothing is read or written).
    //   ComboField::ofView(ui->cmbMic, [this] { return m_work.get(); }, &View::Get_Mic, &View::Set_Mic, this);
    template <class View, class T, class ViewOfTheMoment>
    static ComboField* ofView(QComboBox* combo, ViewOfTheMoment view, T (View::*get)() const, void (View::*set)(T),
                              QObject* parent)
    {
        return new ComboField(
            combo, [view, get]() -> int { const View* v = view(); return v ? int((v->*get)()) : -1; },
            [view, set](int value) { if (View* v = view()) (v->*set)(static_cast<T>(value)); }, parent);
    }

    // Replaces the items (signals blocked); values by index, or the given values.
    static void fill(QComboBox* combo, const QStringList& texts);
    static void fill(QComboBox* combo, const QStringList& texts, const QVector<int>& values);

    QComboBox* combo() const { return m_combo; }
    void setGuard(Guard guard) { m_guard = std::move(guard); }

    // Shows the stored value; false when no item carries it (the combo then shows no selection).
    bool load();
    int storedValue() const;
    // Value of an item, or -1 for no item.
    int valueAt(int index) const;
    int indexOfValue(int value) const;
    bool showsStoredValue() const;
    // Selects the item and handles it as the installer's pick of it (guard, write, edited()), for
    // buttons such as "Defaults" that choose on the installer's behalf.
    void choose(int index);

signals:
    void edited(int value);
    void refused(int value);

private:
    void onActivated(int index);

    QComboBox* m_combo;
    Reader m_read;
    Writer m_write;
    Guard m_guard;
};
