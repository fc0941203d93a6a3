// libFuzzer target for the save reader: any bytes must be refused cleanly or read as a record, and a
// record that reads must write back to bytes that read as the same record again. The scene and
// inventory records' direct readers and writers must agree with the generic ones.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "core/save/SaveCodec.h"
#include "platform/nrbf/Reader.h"

namespace {

// Compared as bytes, not records, so NaN floats compare equal to themselves.
template <class R, class ReadFn>
void RoundTrip(std::span<const uint8_t> bytes, ReadFn read) {
    std::optional<R> record = read(bytes, nullptr);
    if (!record) return;
    std::vector<uint8_t> written = SaveCodec::Write(*record);
    std::optional<R> again = read(written, nullptr);
    if (!again || SaveCodec::Write(*again) != written) std::abort();
}

// The scene and inventory readers go straight into the record for our writer's own streams and hand
// the rest to the generic reader: both must give the same record or the same error line for any
// bytes, and both writers the same bytes for what was read.
template <class R, class ReadFn, class GraphFn>
void SameAsGraph(std::span<const uint8_t> bytes, ReadFn read, GraphFn readThroughGraph) {
    std::string direct, graph;
    std::optional<R> a = read(bytes, &direct);
    std::optional<R> b = readThroughGraph(bytes, &graph);
    if (a.has_value() != b.has_value() || direct != graph) std::abort();
    if (a && SaveCodec::WriteThroughGraph(*a) != SaveCodec::WriteThroughGraph(*b)) std::abort();
    if (a && SaveCodec::Write(*a) != SaveCodec::WriteThroughGraph(*a)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    (void)platform::nrbf::Read(bytes);
    RoundTrip<SaveState>(bytes, SaveCodec::ReadSaveState);
    RoundTrip<SceneState>(bytes, SaveCodec::ReadSceneState);
    SameAsGraph<SceneState>(bytes, SaveCodec::ReadSceneState, SaveCodec::ReadSceneStateThroughGraph);
    RoundTrip<InventoryState>(bytes, SaveCodec::ReadInventoryState);
    SameAsGraph<InventoryState>(bytes, SaveCodec::ReadInventoryState,
                                SaveCodec::ReadInventoryStateThroughGraph);
    RoundTrip<GameSettings>(bytes, SaveCodec::ReadGameSettings);
    return 0;
}
