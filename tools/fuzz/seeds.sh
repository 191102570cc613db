# What the fuzz scripts share (sourced by tools/fuzz/run.sh and
# scripts/check-fuzz.sh from the project root): the harnesses, and each
# harness's seeds. The harness list must match LHT_FUZZ_HARNESSES in
# tools/fuzz/CMakeLists.txt; scripts/check-fuzz.sh fails when a built
# harness has no seeds.
FUZZ_HARNESSES=(Xml Profile Texts RenderSetings Particles AnimSet Scene Episodes Items LogicLists FrameAnim PanelData
  Replay AnimExport AnimCompanion Weather Tree Menus RailGrid GuiButtons ModelFile PointModel Video Picture GameIni)

# Seeds: the sample game's files each harness reads, and the profile
# fixtures of the tests.
fuzz_seeds() {
  case "$1" in
    Xml) find Game -iname '*.xml' ;;
    Profile) find tests/fixtures/profiles -iname '*.dat' ;;
    Texts) find Game/DataLoc tests/fixtures/rovovoz -iname '*.xml' ;;
    RenderSetings) find Game -iname '*setings*.xml' ;;
    Particles) find Game/Data/Particles -iname '*.xml' ;;
    AnimSet) find Game/Data/Animation -iname '*.xml' ;;
    Scene) find Game/Data/Level Game/Data/Regions -iname "*.xml"
      find tools/fuzz/seeds/Scene -type f 2>/dev/null ;;
    Episodes) find Game/DataLoc/Episodes Game/Data/Logic/logic.xml tests/fixtures/logic/DataLoc -iname '*.xml' ;;
    Items) find Game/Data/Logic tests/fixtures/logic/Data/Logic -iname '*predmets.xml' ;;
    LogicLists) find Game/Data/Logic Game/Data/Level Game/Data/Regions Game/Data/MiniGame Game/Data/Roliki \
      tests/fixtures/logic -iname "*.xml" ;;
    FrameAnim) find Game/Data/Animation tests/fixtures/effects/Data/Animation -iname "*.xml" ;;
    PanelData) find Game/Data/Interface tests/fixtures/panel -iname "*.xml" ;;
    Replay) find tests/fixtures/input -iname "*.replay" ;;
    AnimExport) find Game/Data/Animation tests/fixtures/keyframes -iname "*.xaf" ;;
    AnimCompanion) find Game/Data/Animation tests/fixtures/keyframes -iname "*.anim" ;;
    Weather) find Game/Data/Level tests/fixtures/weather -iname "*_anim.xml" ;;
    Tree) find Game/Data/Level tests/fixtures/tree -iname "*_anim.xml" ;;
    Menus) find Game/Data/Interface -iname "CreditsMenu.xml" -o -iname "Map.xml" ;;
    RailGrid) find Game/Data/Animation tests/fixtures/puzzles -iname "*GridInfo*.xml" ;;
    GuiButtons) find Game/Data/Level tests/fixtures/puzzles -iname "*_GUI.xml" ;;
    ModelFile) find Game/Data/Models tests/fixtures -iname "*.zorm" ;;
    PointModel) find Game/Data/Models tests/fixtures -iname "*.zorp" ;;
    Video) find Game/Data/Roliki tests/fixtures -iname "*.ogv" ;;
    GameIni) echo tools/fuzz/seeds/game.ini ;;
    # tools/fuzz/seeds/Picture: the picture decoders' fixtures, written by the
    # render suite (PictureSeeds.AreTheFixtures keeps them the same).
    Picture) find Game/Data/Textures Game/DataLoc tests/fixtures -iname "*.png" -size -64k -o -iname "*.tga" -o -iname "*.jpg" -size -64k
      find tools/fuzz/seeds/Picture -type f 2>/dev/null ;;
  esac
}

# Copies harness $1's seeds into folder $2 as the harness reads them: a
# model's seed carries its material file after a NUL byte.
fuzz_make_corpus() {
  local h=$1 corpus=$2 f seed
  mkdir -p "$corpus"
  fuzz_seeds "$h" | while read -r f; do
    seed="$corpus/seed-$(basename "$f")"
    cp -f "$f" "$seed"
    if [ "$h" = ModelFile ] && [ -f "${f%.*}.mtl" ]; then printf '\0' >> "$seed"; cat "${f%.*}.mtl" >> "$seed"; fi
  done
}
