// The build's version text lives in assets/settings.yaml; this unit keeps the app library non-empty.
namespace app {
const char* BuildName() { return "Railhead"; }
}  // namespace app
