// The record store frees every frame it took, and every field those frames
// point to, exactly once: the leak checker and the address sanitizer of the
// test build watch over it.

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
    store.adopt(nullptr);
    store.clear();
    store.clear();
}

QTEST_GUILESS_MAIN(TestRecordStore)
#include "tst_recordstore.moc"
