// Sections: finding fonts, one task per output, running the tasks on worker threads.
#include "Generator.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <system_error>
#include <thread>

#include "BitmapFont.h"
#include "Canvas.h"
#include "OutputFiles.h"
#include "PlistWriter.h"
#include "ShelfPacker.h"
#include "Styles.h"
#include "Synth.h"
#include "TextPainter.h"

namespace fs = std::filesystem;

namespace assets {
namespace {

// ---- finding fonts

std::map<std::string, std::string> indexFonts(const std::vector<std::string>& dirs) {
    std::map<std::string, std::string> byName;
    for (const std::string& dir : dirs) {
        std::error_code failed;
        // The error code overloads keep a missing or unreadable folder from throwing; its walk
        // just ends. A successful increment clears the code, so an entry that could not be
        // examined is skipped without stopping the walk.
        for (fs::recursive_directory_iterator it(dir, failed), end; !failed && it != end;
             it.increment(failed)) {
            // Keyed by bare file name, and emplace keeps the entry already there, so a font in an
            // earlier folder wins over one of the same name in a later folder.
            if (it->is_regular_file(failed))
                byName.emplace(it->path().filename().string(), it->path().string());
        }
    }
    return byName;
}

// ---- one task per output

struct TaskResult {
    std::string error;
    // Relative to the output folder. A task whose write failed still lists its paths, so read this
    // together with error.
    std::vector<std::string> written;
};

using Task = std::function<TaskResult(TextPainter&)>;

// Shared by the workers through references held in the tasks. It is only read while they run, so
// it needs no lock, but it must outlive them.
struct Context {
    const GeneratorOptions& options;
    std::map<std::string, std::string> fonts;
    std::string out(const std::string& relative) const { return options.outDir + "/" + relative; }
};

// Frames are drawn on canvases of their own first, because the sheet's size is known only after
// packing.
TaskResult makeAtlas(const Context& ctx, const AtlasRecipe& atlas, TextPainter& text) {
    std::vector<std::unique_ptr<Canvas>> pictures;
    std::vector<PackedRect> sizes;
    for (const PictureRecipe& frame : atlas.frames) {
        pictures.push_back(std::make_unique<Canvas>(frame.width, frame.height));
        drawPicture(frame, text, *pictures.back());
        sizes.push_back({0, 0, frame.width, frame.height});
    }
    const PackResult packed = packShelves(sizes);
    if (!packed.ok()) return {atlas.plist + ": " + packed.error, {}};
    Canvas sheet(packed.width, packed.height);
    std::vector<NamedRect> named;
    // Pictures, packed rectangles and frames are matched by index, so the three must stay in the
    // same order.
    for (size_t i = 0; i < pictures.size(); ++i) {
        sheet.blit(pictures[i]->surface(), packed.rects[i].x, packed.rects[i].y);
        named.push_back({atlas.frames[i].name, packed.rects[i]});
    }
    std::string error = writePicture(ctx.out(textureFileOf(atlas)), sheet);
    // The plist is written only once its texture is on disk, and the first failure is the one
    // reported.
    if (error.empty()) {
        error = writeBytes(ctx.out(atlas.plist),
                           atlasPlist(named, packed.width, packed.height, textureNameInPlist(atlas)));
    }
    return {error, {atlas.plist, textureFileOf(atlas)}};
}

TaskResult makeImage(const Context& ctx, const PictureRecipe& image, TextPainter& text) {
    Canvas canvas(image.width, image.height);
    drawPicture(image, text, canvas);
    return {writePicture(ctx.out(image.name), canvas), {image.name}};
}

TaskResult makeSound(const Context& ctx, const SoundRecipe& sound) {
    const std::vector<int16_t> samples = synthesise(sound);
    if (samples.empty()) return {"no samples for " + sound.name, {}};
    // The recipe's name ends in .mp3 but the bytes are wave data, so the path comes from
    // soundFileOf, as it does when the manifest reader claims the file.
    return {writeBytes(ctx.out(soundFileOf(sound)), wavFile(samples)), {soundFileOf(sound)}};
}

TaskResult makeParticle(const Context& ctx, const ParticleRecipe& p) {
    // The bare file name is enough because the manifest reader insists that texture and plist
    // share a folder.
    return {writeBytes(ctx.out(p.name), particlePlist(p, fileNameOf(p.texture))), {p.name}};
}

TaskResult copyFont(const Context& ctx, const FontRecipe& font) {
    auto source = ctx.fonts.find(font.from);
    if (source == ctx.fonts.end()) return {"font file " + font.from + " not found in the font folders", {}};
    return {copyFile(source->second, ctx.out(font.name), font.from), {font.name}};
}

TaskResult makeBitmapFont(const Context& ctx, const BitmapFontRecipe& font) {
    auto source = ctx.fonts.find(font.from);
    if (source == ctx.fonts.end()) return {"font file " + font.from + " not found in the font folders", {}};
    // One call produces both the font description and its page, hence the output folder as
    // argument and two paths in the result.
    return {writeBitmapFont(font, source->second, ctx.options.outDir), {font.name, bitmapFontPageOf(font)}};
}

TaskResult copyReadme(const Context& ctx) {
    return {copyFile(ctx.options.readmeSource, ctx.out("README.md"), "the README"), {"README.md"}};
}

// Biggest first, so the long atlases do not end up last on one worker.
std::vector<Task> tasksFor(const Manifest& m, const Context& ctx) {
    // Pointers are sorted instead of the recipes, which stay in the manifest; it has to outlive
    // the tasks built here. The stable sort keeps manifest order among atlases with equal frame
    // counts.
    std::vector<const AtlasRecipe*> atlases;
    for (const AtlasRecipe& a : m.atlases) atlases.push_back(&a);
    std::stable_sort(atlases.begin(), atlases.end(), [](const AtlasRecipe* a, const AtlasRecipe* b) {
        return a->frames.size() > b->frames.size();
    });
    std::vector<Task> tasks;
    // The pointer is captured by value because the loop variable ends with each turn. The loops
    // below capture references, which bind to the recipes in the manifest themselves.
    for (const AtlasRecipe* a : atlases)
        tasks.push_back([&ctx, a](TextPainter& t) { return makeAtlas(ctx, *a, t); });
    for (const PictureRecipe& i : m.images)
        tasks.push_back([&ctx, &i](TextPainter& t) { return makeImage(ctx, i, t); });
    for (const SoundRecipe& s : m.sounds)
        tasks.push_back([&ctx, &s](TextPainter&) { return makeSound(ctx, s); });
    for (const ParticleRecipe& p : m.particles)
        tasks.push_back([&ctx, &p](TextPainter&) { return makeParticle(ctx, p); });
    for (const FontRecipe& f : m.fonts)
        tasks.push_back([&ctx, &f](TextPainter&) { return copyFont(ctx, f); });
    for (const BitmapFontRecipe& f : m.bitmapFonts) {
        tasks.push_back([&ctx, &f](TextPainter&) { return makeBitmapFont(ctx, f); });
    }
    // Added unconditionally, so the list is never empty; generate needs that for its limits on the
    // worker count.
    tasks.push_back([&ctx](TextPainter&) { return copyReadme(ctx); });
    return tasks;
}

// ---- running the tasks

std::vector<TaskResult> runAll(const std::vector<Task>& tasks, const std::string& labelFont, int jobs) {
    // Sized before any thread starts, so each worker writes to its own slot without a lock and
    // results keep task order whichever task ends first.
    std::vector<TaskResult> results(tasks.size());
    std::atomic<size_t> next{0};
    auto worker = [&]() {
        // One painter per worker, made on its thread and gone when it finishes, so painters are
        // not shared and none is left when TTF_Quit runs.
        TextPainter text(labelFont);
        // The atomic increment hands out each index once. A worker stops at the first index past
        // the end.
        for (size_t i = next++; i < tasks.size(); i = next++) results[i] = tasks[i](text);
    };
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread works too: four jobs mean three new threads.
    for (int i = 1; i < jobs; ++i) threads.emplace_back(worker);
    worker();
    for (std::thread& t : threads) t.join();
    return results;
}

}  // namespace

GeneratorResult generate(const Manifest& manifest, const GeneratorOptions& options) {
    Context ctx{options, indexFonts(options.fontDirs)};
    auto labelFont = ctx.fonts.find(manifest.labelFont);
    // An empty name is accepted here, since the manifest reader demands a label font only when
    // there are pictures to draw.
    if (!manifest.labelFont.empty() && labelFont == ctx.fonts.end()) {
        return {{}, "label font " + manifest.labelFont + " not found in the font folders"};
    }
    // Done once, before any worker opens a font. JPG support is asked for, but only a lack of PNG
    // support stops the run.
    if (TTF_Init() != 0 || (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & IMG_INIT_PNG) == 0) {
        return {{}, "cannot start the font or image libraries"};
    }
    const std::vector<Task> tasks = tasksFor(manifest, ctx);
    // hardware_concurrency may return 0 when the number of cores is unknown.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // There are never more workers than tasks: 16 cores and 5 tasks give 5 jobs.
    const int jobs = std::clamp(options.jobs > 0 ? options.jobs : cores, 1, static_cast<int>(tasks.size()));
    GeneratorResult result;
    for (TaskResult& r :
         runAll(tasks, labelFont == ctx.fonts.end() ? std::string() : labelFont->second, jobs)) {
        // This is the first error in task order, not in time. The other tasks have run all the
        // same.
        if (result.error.empty()) result.error = r.error;
        result.written.insert(result.written.end(), r.written.begin(), r.written.end());
    }
    TTF_Quit();
    std::sort(result.written.begin(), result.written.end());
    return result;
}

}  // namespace assets
