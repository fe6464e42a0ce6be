#ifndef VIEW_EEPROM_H
#define VIEW_EEPROM_H

#include <QModelIndex>
#include <QTreeView>

class model_eeprom_root;

// The register tree of the EEPROM page: groups spanning both columns, register
// rows with check boxes, their field rows, all expanded. Column widths follow
// the view's width, and the view says when the check box of a register row
// may have changed, so that the page can repaint its rows.
class view_eeprom : public QTreeView
{
    Q_OBJECT

public:
    explicit view_eeprom(QWidget *parent = nullptr);

    // Shows `model`, edits its fields with a model_delegate (the view's item
    // delegate from then on) and expands and spans its rows.
    void setModel(model_eeprom_root *model);
    // An editor still open stores its value in the model and closes, as when
    // the user leaves it.
    void commitOpenEditor();

signals:
    // After a mouse release or a key press on a register row (type RegisterItem).
    void checkboxFrameToggled(int type, QModelIndex pos = QModelIndex());

public slots:
    // Expands the whole tree when `parent` is the root; then lets every row under
    // `parent` span its first column when its other columns show no text.
    void setSpanSlot(QModelIndex parent = QModelIndex());

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void announceIfRegisterRow(const QModelIndex &index);
};

#endif // VIEW_EEPROM_H
