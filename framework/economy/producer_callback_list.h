// ProducerCallbackList: a class-wide callback list that hears an object producer.
#pragma once

#include "framework/core/owned_callback_list.h"

namespace Tessel {

class ObjectProducerComponent;

using ProducerCallbackList = OwnedCallbackList<ObjectProducerComponent>;

}  // namespace Tessel
