# make run   installs what is missing, builds and starts the program on the
#            embedded database in ./data
# make test  installs what is missing, builds and runs every test (on
#            PostgreSQL too: VESK_TEST_PG, or a private cluster it starts)
# make exemplo  the same on the example shop PIZZARIA EXEMPLO in ./data/exemplo,
#            made and loaded at its first run (passwords typed at the prompt)
# make stress 8 workstations on one PostgreSQL for STRESS_SECONDS (600),
#            then the database checked against their journals
# make bench builds the benchmarks with optimisation and runs them on both
#            engines (not part of make test); BENCH_ARGS="--repeticoes 5"
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: all deps configure build run exemplo test stress bench clean

all: build

deps:
	@scripts/install-deps

configure:
	@if [ ! -f $(BUILD)/build.ninja ] || [ -n "$(CMAKE_ARGS)" ]; then cmake -S . -B $(BUILD) -G Ninja $(CMAKE_ARGS); fi

build: deps configure
	@cmake --build $(BUILD) -j $(JOBS)

# The program alone is built. Its folder is data/vesk: what an installation
# keeps one folder above the program's (the databases in use, the instances'
# lock) then lands in data/, and the checkout stays clean. A shop's
# installation leaves the printers' empty text files there; tickets print
# only into files that exist.
run: deps configure
	@cmake --build $(BUILD) -j $(JOBS) --target vesk
	@mkdir -p data/vesk
	@for f in Texto.txt Texto2.txt; do [ -e data/vesk/$$f ] || : > data/vesk/$$f; done
	VESK_PASTA=$(CURDIR)/data/vesk $(BUILD)/vesk

# A shop of its own: the first start's new shop (ADM's password typed twice)
# and the example loaded (ATENDENTE's and CAIXA's passwords typed twice each),
# only when its database is not there yet; remove data/exemplo to start over.
exemplo: deps configure
	@cmake --build $(BUILD) -j $(JOBS) --target vesk carrega-exemplo
	@mkdir -p data/exemplo/vesk
	@for f in Texto.txt Texto2.txt; do [ -e data/exemplo/vesk/$$f ] || : > data/exemplo/vesk/$$f; done
	@if [ ! -e data/exemplo/vesk/vesk.db ]; then VESK_PASTA=$(CURDIR)/data/exemplo/vesk $(BUILD)/tools/exemplo/carrega-exemplo || { rm -f data/exemplo/vesk/vesk.db* data/exemplo/vesk/ConfSQL.ini; exit 1; }; fi
	VESK_PASTA=$(CURDIR)/data/exemplo/vesk $(BUILD)/vesk

test: build
	@scripts/testes $(BUILD) $(JOBS)

stress: deps configure
	@cmake --build $(BUILD) -j $(JOBS) --target test_e2e
	@scripts/estresse $(BUILD)

bench: deps
	@if [ ! -f build-bench/build.ninja ]; then cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVESK_BENCH=ON; fi
	@cmake --build build-bench -j $(JOBS)
	@scripts/bench $(BENCH_ARGS)

clean:
	rm -rf $(BUILD) build-bench
