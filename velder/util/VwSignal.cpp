#include "velder/util/VwSignal.h"

namespace velder {

namespace {
template <size_t N>
const runtime::ClassInfo& arity() {
    return VwBaseSignal::arityClass(N);
}
}  // namespace

// Each arity class is registered once, whatever argument types its signals take.
static const runtime::ClassRegistrar signal0Registrar(&arity<0>);
static const runtime::ClassRegistrar signal1Registrar(&arity<1>);
static const runtime::ClassRegistrar signal2Registrar(&arity<2>);
static const runtime::ClassRegistrar signal3Registrar(&arity<3>);
static const runtime::ClassRegistrar signal4Registrar(&arity<4>);

}  // namespace velder
