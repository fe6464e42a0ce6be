#ifndef LINDESCRIPTIONREADER_H
#define LINDESCRIPTIONREADER_H

#include "interfaces/lin_frame.h"

#include <QList>

class QDomElement;

// Reads the frames of a LIN frame description:
//
// <LinFrameDescription version="1.0" linsetting="...">
//   <RxFrames> <Frame id="0xE9" bytes="2" name="...">
//     <Byte number="1"> <Field name="..." position="0" size="4" disabled="0" description="...">
//       <Value start="10.6" step="0.1" unit="V"/>  <decoding value="3">Text</decoding> ...
//   </RxFrames>
//   <TxFrames> ... </TxFrames>
// </LinFrameDescription>
//
// Each field gets its value list with one display text per listed value:
// "0x" + hex value, then the physical value, then the decoding text. Fields
// without decodings list 0 ("Unset") and 1 ("Set"), or every value when they
// have a physical value. Fields of RX frames that have a value list are
// editable.
//
// Frames declaring more than 8 bytes, byte numbers outside 1 to 8, fields that
// do not fit inside their byte and decoding values beyond the field's width are
// skipped, so no record ever points past the frame's eight data bytes.
class LinDescriptionReader
{
public:
    // The frames of the root's first RxFrames (type LinFrameRx) or TxFrames
    // (type LinFrameTx) element, in document order. The frames and their fields
    // are allocated here; the caller keeps them (the models never free them).
    static QList<LIN_FRAME_t *> readFrames(const QDomElement &root, int type);
};

#endif // LINDESCRIPTIONREADER_H
