// The record store frees every frame it took, and every field those frames
// point to, exactly once: the leak checker and the address sanitizer of the
// test build watch over it.

#include "testregistry.h"
#include "linrecords.h"
#include "lin/linrecordstore.h"
#include "lin/model_lin_root.h"

#include <QtTest>

class TestRecordStore : public QObject
{
    Q_OBJECT

private slots:
    void framesOfADescriptionAndTheirCopies();
    void recordTakenTwiceIsFreedOnce();
    void releasedCopyLeavesTheSharedFields();
    void recordsNotTakenAreLeftAlone();
};

// A copy shares its source's fields; reading the description again makes new records.
void TestRecordStore::framesOfADescriptionAndTheirCopies()
{
    const QDomDocument description = fixtureDocument(QStringLiteral("description.xml"));
    model_lin_root model({"Field", "Value"}, {"{{273}}"}, {"Byte {{296}}"}, {"{{278}}"}, LinFrameRx);
    LinRecordStore store;
    model.readDOM(description.documentElement(), LinFrameRx);
    QVERIFY(model.rowCount() > 0);
    store.adoptFrames(model);
    store.adopt(new LIN_FRAME_t(*model.get_frame(0)));
    model.readDOM(description.documentElement(), LinFrameRx);
    store.adoptFrames(model);
}

void TestRecordStore::recordTakenTwiceIsFreedOnce()
{
    auto *frame = new LIN_FRAME_t;
    frame->fields[0].push_back(makeField("A", 0, 0, 1, {0, 1}));
    LinRecordStore store;
    store.adopt(frame);
    store.adopt(frame);
    store.adopt(static_cast<LIN_FRAME_t *>(nullptr));
    store.clear();
    store.clear();
}

// The source frame still reads its field after its copy has gone.
void TestRecordStore::releasedCopyLeavesTheSharedFields()
{
    auto *source = new LIN_FRAME_t;
    source->fields[0].push_back(makeField("A", 0, 0, 1, {0, 1}));
    auto *copy = new LIN_FRAME_t(*source);
    auto *delay = new LIN_DELAY_t;
    LinRecordStore store;
    store.adopt(source);
    store.adopt(copy);
    store.adopt(delay);
    store.release(copy);
    store.release(delay);
    QCOMPARE(QString::fromStdString(source->fields.at(0).front()->name), QStringLiteral("A"));
    store.release(copy);
    store.release(delay);
}

void TestRecordStore::recordsNotTakenAreLeftAlone()
{
    LIN_FRAME_t frame;
    LIN_DELAY_t delay;
    LinRecordStore store;
    store.release(&frame);
    store.release(&delay);
    store.release(static_cast<LIN_FRAME_t *>(nullptr));
    store.adopt(static_cast<LIN_DELAY_t *>(nullptr));
}

VOLTARIS_TEST_GUILESS_MAIN("recordstore", TestRecordStore)
#include "tst_recordstore.moc"
