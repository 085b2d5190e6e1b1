#!/usr/bin/env bash
# Builds the file-reader fuzz targets with clang in build-fuzz and runs each one for the given
# number of seconds (default 30), starting from the seed corpus in tests/fuzz/corpus/<target>.
# New inputs go to build-fuzz/corpus/<target>; a crash leaves its input in build-fuzz/ and
# makes the script fail.
#   bash tests/fuzz/run.sh 30      # as CI runs it
#   bash tests/fuzz/run.sh 3600    # a longer hunt
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-30}"
targets=(fuzz_enemy_file fuzz_frame_image fuzz_sheet_data fuzz_save_journal fuzz_gif_picture
  fuzz_aseprite)

command -v clang++ >/dev/null || { echo "clang++ is needed (apt-get install clang)" >&2; exit 1; }
cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDABWICK_FUZZ=ON -DDABWICK_BENCH=OFF -DDABWICK_SDL=OFF \
  >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]}"

for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t"
  echo "fuzzing $t for ${seconds}s"
  (cd build-fuzz && "./$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "corpus/$t" "../tests/fuzz/corpus/$t")
done
