// The typed transfers of the array objects, one X(class id, element type,
// operation name suffix) each, for the objects that define them all alike.
#ifndef ZANQOB_ARRAY_TYPED_TRANSFERS_H
#define ZANQOB_ARRAY_TYPED_TRANSFERS_H

#define ZAN_TYPED_TRANSFERS(X)                  \
  X(ryUINT64_CLASS, ryUint64, numeric_ryUint64) \
  X(ryINT64_CLASS, ryInt64, numeric_ryInt64)    \
  X(ryUINT32_CLASS, ryUint32, numeric_ryUint32) \
  X(ryINT32_CLASS, ryInt32, numeric_ryInt32)    \
  X(ryUINT16_CLASS, ryUint16, numeric_ryUint16) \
  X(ryINT16_CLASS, ryInt16, numeric_ryInt16)    \
  X(ryUINT8_CLASS, ryUint8, numeric_ryUint8)    \
  X(ryINT8_CLASS, ryInt8, numeric_ryInt8)       \
  X(rySINGLE_CLASS, rySingle, numeric_rySingle) \
  X(ryDOUBLE_CLASS, ryDouble, numeric_ryDouble) \
  X(ryCHAR_CLASS, ryChar, char)                 \
  X(ryLOGICAL_CLASS, ryLogical, logical)

#endif
