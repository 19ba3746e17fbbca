/*
 * Times one headless soffice conversion of the document to PDF, with a private profile in the work
 * folder, and judges success by the PDF file it leaves.
 */
#include "Soffice.h"

#include <filesystem>
#include <system_error>

#include "Spawn.h"

namespace presentation {

SofficeRun runSoffice(const Options& o, const std::string& work, const std::string& log) {
    const std::string outDir = work + "/pdf";
    std::filesystem::create_directories(outDir);
    const std::string pdf = outDir + "/" + std::filesystem::path(o.document).stem().string() + ".pdf";
    // Any PDF from an earlier run is deleted first, so the size check below sees only this run's
    // output.
    std::filesystem::remove(pdf);
    Spawned s = spawn({o.soffice, "-env:UserInstallation=file://" + work + "/soffice-profile", "--headless",
                       "--norestore", "--convert-to", "pdf", "--outdir", outDir, o.document},
                      {}, log, 180);
    SofficeRun run;
    std::error_code ec;
    // When the PDF is missing, file_size reports through ec instead of returning a size. The !ec
    // check catches that case even though the value it returns is not zero.
    run.ok = s.ok && std::filesystem::file_size(pdf, ec) > 0 && !ec;
    run.ms = s.wallMs;
    run.peakMiB = s.maxRssKiB / 1024.0;
    return run;
}

}  // namespace presentation
