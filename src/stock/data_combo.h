#pragma once

#include <QComboBox>
#include <QStringList>
#include <functional>
#include <vector>

class QStandardItemModel;

namespace stock {

// A drop-down bound to data: several columns, one of which is its text,
// filled from a row set or a cached list and read again each time its list
// opens. It remembers the entry last chosen; a text typed by hand passes
// its check only when it is empty or that entry.
class data_combo : public QComboBox {
public:
    using row_source = std::function<std::vector<QStringList>()>;

    data_combo(const QString& name, const QStringList& captions, int shown_column, QWidget* parent = nullptr);

    // Where the rows come from when the list opens; none leaves them as filled.
    void set_source(row_source source) { source_ = std::move(source); }
    // Replaces the rows (each trimmed); an empty set changes nothing.
    void fill(const std::vector<QStringList>& rows);
    // Reads the source again, keeping the text typed.
    void refill();
    int row_count() const;
    QString cell(int row, int column) const;

    // The entry last chosen, or the value last shown.
    const QString& remembered() const { return remembered_; }
    void set_value(const QString& text);
    // Whether the text may stay: empty or, trimmed, the remembered entry.
    bool entry_valid() const;
    // Texts kept as the remembered entry whenever the box is left with a
    // valid text (the code segment drop-downs).
    void remember_on_leave(bool on) { remember_on_leave_ = on; }
    // The notice shown when the box is left with a text that is not an entry.
    std::function<void(const QString&)> notice;

    void showPopup() override;

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    QStandardItemModel* rows_;
    int shown_;
    row_source source_;
    QString remembered_;
    bool remember_on_leave_ = false;
    bool refusing_ = false;
};

}  // namespace stock
