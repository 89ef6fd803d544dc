/*
 * Ties a combo box to a stored value through read and write functions. Loading goes from value to
 * row and a pick from row to value; both rely on valueAt, so items with and without data are
 * handled alike.
 */
#include "combofield.h"

#include <QComboBox>
#include <QSignalBlocker>

ComboField::ComboField(QComboBox* combo, Reader read, Writer write, QObject* parent)
    : QObject(parent), m_combo(combo), m_read(std::move(read)), m_write(std::move(write))
{
    // Qt emits activated only for a user's pick, not for setCurrentIndex, which is why choose
    // calls onActivated itself.
    connect(m_combo, QOverload<int>::of(&QComboBox::activated), this, &ComboField::onActivated);
}

void ComboField::fill(QComboBox* combo, const QStringList& texts)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(texts);
}

void ComboField::fill(QComboBox* combo, const QStringList& texts, const QVector<int>& values)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (int i = 0; i < texts.size(); ++i)
        combo->addItem(texts.at(i), i < values.size() ? QVariant(values.at(i)) : QVariant());
}

int ComboField::valueAt(int index) const
{
    if (index < 0 || index >= m_combo->count())
        return -1;
    const QVariant data = m_combo->itemData(index);
    return data.isValid() ? data.toInt() : index;
}

int ComboField::indexOfValue(int value) const
{
    // When two items carry the same value, the first one is selected.
    for (int i = 0; i < m_combo->count(); ++i) {
        if (valueAt(i) == value)
            return i;
    }
    return -1;
}

int ComboField::storedValue() const
{
    return m_read ? m_read() : -1;
}

bool ComboField::load()
{
    const int index = indexOfValue(storedValue());
    const QSignalBlocker blocker(m_combo);
    m_combo->setCurrentIndex(index);
    return index >= 0;
}

bool ComboField::showsStoredValue() const
{
    // A stored value that no item carries gives -1, which equals the index of a combo without a
    // selection, so the result is then true.
    return m_combo->currentIndex() == indexOfValue(storedValue());
}

void ComboField::choose(int index)
{
    {
        const QSignalBlocker blocker(m_combo);
        m_combo->setCurrentIndex(index);
    }
    onActivated(index);
}

void ComboField::onActivated(int index)
{
    const int value = valueAt(index);
    if (index < 0 || value < 0)
        return;
    if (m_guard && !m_guard(value)) {
        // Reloading comes before the signal, so slots of refused find the combo back on the stored
        // value.
        load();
        emit refused(value);
        return;
    }
    if (m_write)
        m_write(value);
    emit edited(value);
}
