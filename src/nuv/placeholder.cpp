// Placeholder so the library has a source until the value model lands.
namespace { [[maybe_unused]] int kNuvPlaceholder = 0; }
