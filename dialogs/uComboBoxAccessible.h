#pragma once

#include <QAccessibleWidget>

class QComboBox;

// What a screen reader sees of a drop-down list: named by its label (or its accessible name)
// with the chosen entry as its value; a box without either is named by its entry. Qt's own report
// on Linux gives the chosen entry as the name too, so "Language: English" would read as "English".
class TComboBoxAccessible : public QAccessibleWidget {
public:
    explicit TComboBoxAccessible(QComboBox* comboBox);

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    // Lets Qt hand this interface out for every QComboBox.
    static void Install();

private:
    QComboBox* ComboBox() const;
};
