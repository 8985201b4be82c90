// Rendering sprite jobs into animations, spread over worker threads.
#include "tools/artgen/sprites/SpriteJob.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "tools/artgen/sprites/IsoView.h"

namespace artgen::sprites {

// Turns job descriptions into finished animations. EightDirections copies a pattern job into eight
// headings, replacing its folder and placement. RenderJobs shares a job list among threads, and
// each job goes through RenderWithForbidden and RenderJob. Results land in one slot per job and
// are flattened in job order, whatever order the threads finish in.
std::vector<SpriteJob> EightDirections(const SpriteJob& pattern, const std::string& folderBase) {
  std::vector<SpriteJob> jobs;
  for (int d = 0; d < 8; ++d) {
    SpriteJob job = pattern;
    job.folder = folderBase + "\\" + std::to_string(d + 1);
    job.settings.placement = Affine::Linear(Mat3::RotateZ(PictureHeading(d)));
    jobs.push_back(std::move(job));
  }
  return jobs;
}

AnimationSpec RenderJob(const SpriteJob& job) {
  AnimationSpec spec;
  spec.folder = job.folder;
  spec.prefix = job.prefix;
  spec.cycleTenths = job.cycleTenths;
  spec.pingPong = job.pingPong;
  spec.loopBackFrame = job.loopBackFrame;
  spec.footprintWidth = job.footprintWidth;
  spec.footprintHeight = job.footprintHeight;
  // Calls build once per frame index from 0, so it must be set whenever frameCount is above zero.
  // Builds of different jobs can run at the same time.
  for (int f = 0; f < job.frameCount; ++f) spec.frames.push_back(RenderFrame(job.build(f), job.settings));
  return spec;
}

Image TintForbidden(const Image& image) {
  Image tinted = image;
  for (Rgba& px : tinted.pixels) {
    if (px.a < 128) continue;
    const float lum = (0.30f * px.r + 0.59f * px.g + 0.11f * px.b) / 255.0f;
    const auto level = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 1.0f, 255.0f))); };
    // Green and blue follow the squared brightness and so lag behind red: white becomes (255, 110,
    // 110), black (60, 18, 18).
    px = {level(60 + 195 * lum), level(18 + 92 * lum * lum), level(18 + 92 * lum * lum), 255};
  }
  return tinted;
}

namespace {

std::vector<AnimationSpec> RenderWithForbidden(const SpriteJob& job) {
  std::vector<AnimationSpec> specs{RenderJob(job)};
  if (!job.forbiddenFolder.empty()) {
    AnimationSpec red = specs.front();
    red.folder = job.forbiddenFolder;
    for (Frame& frame : red.frames) frame.image = TintForbidden(frame.image);
    specs.push_back(std::move(red));
  }
  return specs;
}

}  // namespace

std::vector<AnimationSpec> RenderJobs(const std::vector<SpriteJob>& jobs, unsigned threads) {
  // hardware_concurrency may return 0 when the count is unknown.
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  threads = std::min<unsigned>(threads, static_cast<unsigned>(std::max<size_t>(1, jobs.size())));
  std::vector<std::vector<AnimationSpec>> results(jobs.size());
  std::atomic<size_t> next{0};
  const auto work = [&] {
    // The atomic increment gives each index to one thread, which alone writes that slot, so
    // results needs no lock.
    for (size_t i = next++; i < jobs.size(); i = next++) results[i] = RenderWithForbidden(jobs[i]);
  };
  std::vector<std::thread> workers;
  // Starts at 1 because the calling thread works too: four threads means three workers.
  for (unsigned t = 1; t < threads; ++t) workers.emplace_back(work);
  work();
  for (std::thread& worker : workers) worker.join();

  std::vector<AnimationSpec> all;
  for (std::vector<AnimationSpec>& specs : results)
    for (AnimationSpec& spec : specs) all.push_back(std::move(spec));
  return all;
}

}  // namespace artgen::sprites
