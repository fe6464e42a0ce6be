#ifndef QTTESTINTERFACEDELEGATE_H
#define QTTESTINTERFACEDELEGATE_H

#include <QItemDelegate>

// Paints and edits the value column of the test-interface register tree:
// registers and subregisters show their value as a 16-bit word ("0x1400"),
// fields the text of their value; an editable field is edited with a combo box
// over its value texts, and a choice is written to the row at once.
class QtTestInterfaceDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit QtTestInterfaceDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

private slots:
    void emitCommitData();
};

#endif // QTTESTINTERFACEDELEGATE_H
