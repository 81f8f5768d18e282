#pragma once

// A pooled object with no behaviour of its own.

#include "core/Pooling/PoolObject.h"

namespace core {

/// A pooled object with nothing of its own: shown when handed out, hidden when given back.
class GeneralPoolObject final : public PoolObject {
    BOOST_DESCRIBE_CLASS(GeneralPoolObject, (PoolObject), (), (), ())
};

}  // namespace core
