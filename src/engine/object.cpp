/*
 * Gives each object a numbered identity and a counted handle, which the destructor clears before
 * dropping the object's own count.
 */
#include "engine/object.h"

namespace engine {
namespace {
int g_nextInstanceId = 1;
}

Object::Object() : handle_(new ObjectHandle{this, 1}), instanceId_(g_nextInstanceId++) {}

Object::~Object() {
    Invalidate();
    if (--handle_->refs == 0) delete handle_;
}

void Object::Invalidate() { handle_->target = nullptr; }

}  // namespace engine

