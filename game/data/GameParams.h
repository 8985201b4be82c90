#pragma once

#include <cstdint>
#include <string_view>

// Every tuning value of the farm, read once from "Params.txt" at start-up and
// only read afterwards. Each field is named by the Params.txt key that sets it;
// a value the file does not set stays 0. Money in euro, probabilities in
// percent (compared with a uniform draw from 0 to 100).
struct GameParams {
  int32_t BITS_PER_PIXEL;  // accepted and kept; nothing reads it
  float UNITA_CIBO_PER_UNITA_LATTE, UNITA_ACQUA_PER_UNITA_LATTE;
  float VALORE_LATTE_BRUNE, VALORE_LATTE_JERSEY, VALORE_LATTE_FRISONE, VALORE_LATTE_MALATE;
  float PERC_VARIAZIONE_VALORE_LATTE;
  // UNITA_ACQUA_PER_UNITA_LATTE / UNITA_CIBO_PER_UNITA_LATTE, set after the
  // last line; 0 when that ratio is no finite number (reported).
  float waterPerFood;
  float VALORE_LATTE_INIZIALE, MAX_UNITA_ERBA_PER_UNITA_TERRENO, EURO_INIZIALI;
  float COSTO_ABBEVERATOIO, COSTO_MANGIATOIA, COSTO_MANGIMAIA, COSTO_GIACIGLIO, COSTO_MUNGITRICE, COSTO_FREEZER;
  float COSTO_MANGIME_ECONOMICO, COSTO_MANGIME_BUONO, COSTO_MANGIME_SPECIALE, COSTO_PAGLIA, COSTO_SMALTIMENTO_CONCIME;
  float COSTO_FIENILE, COSTO_MIGLIORA_FIENILE, COSTO_SILOS, COSTO_SILOS_MANGIMI, COSTO_PAGLIAIO, COSTO_CENTRO_FORMATIVO,
      COSTO_DEPOSITO_CONCIME, COSTO_MIGLIORA_DEPOSITO_CONCIME, COSTO_TERRENO;
  float MAX_LATTE_MUCCA_CONTIENE;
  // By breed number (0 bull, 1 Bruna, 2 Jersey, 3 Frisona): COSTO_TORO,
  // COSTO_BRUNA, COSTO_JERSEY, COSTO_FRISONA.
  float purchasePrice[4];
  float MAX_CIBO_MANGIATOIA, MAX_CIBO_SILOS_MANGIMI, MAX_CIBO_FIENILE1, MAX_CIBO_FIENILE2, MAX_PAGLIA_GIACIGLIO,
      MAX_PAGLIA_PAGLIAIO;
  float MAX_CIBO_TRASPORTATO, INCR_MAX_CIBO_TRASPORTATO, MAX_LATTE_TRASPORTATO, MAX_PAGLIA_TRASPORTATA;
  float MAX_CONCIME_DEPOSITO1, MAX_CONCIME_DEPOSITO2, MAX_LATTE_FREEZER, MAX_LATTE_SILOS;
  // A bovine's market value by breed, derived from its purchase price whenever
  // that price is read: the value at birth, the gain per month of age up to
  // 24 months and the loss per month beyond.
  float baseValue[4];
  float monthlyGrowth[4];
  float monthlyDecline[4];
  float COSTO_UPGRADE_TRASPORTO, COSTO_UPGRADE_MUNGITURA, COSTO_UPGRADE_PULITURA, COSTO_UPGRADE_AFFINITA;
  float STIPENDIO_FATTORE, INCR_STIPENDIO_FATTORE, STIPENDIO_DIRIGENTE, STIPENDIO_VETERINARIO;
  float CAPACITA_LATTE_APE, CAPACITA_LATTE_FURGONE, CAPACITA_LATTE_CAMION;
  // PROB_MALATTIA_MAMMELLE(i) for i = 1..5 is element i - 1.
  float PROB_MALATTIA_MAMMELLE[5];
  float PROB_PARASSITOSI_PASCOLO, PROB_PARASSITOSI_MANGIME_SCARSO, DECR_PROB_PARASSITOSI_MANGIME_BUONO,
      PROB_MALATTIA_RESPIRATORIA, INCR_PROB_MALATTIA_RESPIRATORIA_CONCIME;
  // CRESCITA_ERBA(m) for month m = 1..12 is element m - 1; written as an
  // integer, kept as a float.
  float CRESCITA_ERBA[12];
  float CRESCITA_ERBA_CONCIME;
  float COSTO_DISPENSA_MEDICA, COSTO_FARMACO_1, COSTO_FARMACO_2, COSTO_FARMACO_3, MAX_FARMACO_DISPENSA,
      QUANT_FARMACO_SOMMINISTRATA, COSTO_DIAGNOSI;
  float VELOCITA_FATTORE_MUNGE, VELOCITA_FATTORE_PULISCE, AFFINITA_FATTORE_MUCCHE, INCR_VELOCITA_FATTORE_MUNGE,
      INCR_VELOCITA_FATTORE_PULISCE, INCR_AFFINITA_FATTORE_MUCCHE;
  float VAR_UMORE_MUCCHE_GIORNO, VAR_UMORE_MUCCHE_NOTTE, PERC_MALUS_3_RAZZE;
  float PRODUZIONE_LATTE_MINIMA, PRODUZIONE_LATTE_MASSIMA, MULTA_POCO_LATTE, MULTA_TROPPO_LATTE,
      PRODUZIONE_LATTE_PREMIO, VALORE_LATTE_PREMIO;
  float TASSA_SEMESTRALE_BRUNE, TASSA_SEMESTRALE_JERSEY, TASSA_SEMESTRALE_FRISONE;
  int32_t STATO_GRAV_PRIME_MUCCHE, MIN_RITARDO_RANDOM_FX, MAX_RITARDO_RANDOM_FX;

  // Reads "Params.txt" (pack or loose file) into gameParams. True when the
  // file was opened, whatever its lines held; each line that sets nothing is
  // reported and skipped.
  static bool Load();

  // Applies the settings of a Params.txt text to gameParams. The text ends at
  // its end or at its first zero byte.
  static void Parse(std::string_view text);

  // Back to all zeros, as before Load.
  static void Reset();

  // The price of one unit of medicine kind 0, 1 or 2.
  float MedicinePrice(int32_t kind) const {
    const float prices[] = {COSTO_FARMACO_1, COSTO_FARMACO_2, COSTO_FARMACO_3};
    return prices[kind];
  }
};

extern GameParams gameParams;
