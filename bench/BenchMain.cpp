// Benchmarks are registered by the files beside this one; benchmark_main runs them.
