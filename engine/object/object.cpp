// Object identity and the weak-reference cell that Refs share.
#include "engine/object/object.h"

namespace Engine {

namespace {
std::int32_t g_nextInstanceId = 1;
}

namespace detail {
RefCell* CellOf(const Object* object) { return object->_cell; }
}  // namespace detail

Object::Object() : _instanceId(g_nextInstanceId++), _cell(new detail::RefCell{this, 1}) {}

Object::Object(std::string name) : Object() { _name = std::move(name); }

Object::~Object() {
    _cell->object = nullptr;
    detail::Release(_cell);
}

std::string Object::LogName() const { return _name + " (" + std::string(ClassName()) + ")"; }

}  // namespace Engine
