#ifndef MODEL_DELEGATE_H
#define MODEL_DELEGATE_H

#include <QItemDelegate>

// The item delegate of the register tree and of the LIN frame views: rows of a
// fixed height, and a field's value edited in place as the field's item roles
// describe it (templates/item_roles.h): a combo box over the field's value
// texts, or a spin box over its raw value, limited to the field's width when
// the item names one (FieldWidthRole), else to a byte.
class model_delegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit model_delegate(QObject *parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // An editor for an editable field row; none for any other row.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    // Stores the edited value (DecodingIndexRole) in every column of the field's
    // row, then emits fieldDataUpdated(). A combo box commits only a choice the
    // user made; closed without one it stores nothing.
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    // The cell's rectangle, widened to at least 200 pixels to the right.
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

signals:
    // A value chosen in an editor is in the item roles; the model turns it
    // into the field's bits.
    void fieldDataUpdated(int pos_group = -1, int pos_row = -1);

public slots:
    // Commits the combo box whose entry the user has just chosen.
    void emit_CommitData();

private:
    // True while a choice made in a combo box is being committed.
    bool committingChoice = false;
};

#endif // MODEL_DELEGATE_H
