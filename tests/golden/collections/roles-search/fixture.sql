-- Six roles for the role search. Their arrears (TDATOR):
--   1 POPESCU ION       300: DATOR 300 counts, the -30 of another group does not
--   2 POP "ION"         100: a credit of 300 does not lower the arrears of the search table
--   3 APOPEI MARIA       15: items (40 - 10) + (5 - 20)
--   4 SC 100% AGRO SRL   50: its items net to 5 - 20 = -15, which adds nothing
--   5 IONESCU_VASILE      0: no rows
--   6 O'BRIEN DAN         0: only a current fee, no arrears
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX) VALUES (1, 'Deal', '10', 'POPESCU ION', '1800101123456', 'Principala', 'nr. 12', 'FIZICA', 'NU');
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX) VALUES (2, 'DEAL', '2', 'POP "ION"', '2800101123456', 'Principala', '5', 'FIZICA', 'NU');
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX) VALUES (3, 'Lunca', '1', 'APOPEI MARIA', '1790202123456', 'Morii', '12', 'FIZICA', 'NU');
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX) VALUES (4, 'Lunca', '12', 'SC 100% AGRO SRL', 'RO123456', 'Garii', '1', 'JURIDICA', 'NU');
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX) VALUES (5, 'Valea', '3', 'IONESCU_VASILE', '1700303123456', '', '', 'FIZICA', 'NU');
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX) VALUES (6, 'Deal', '100', 'O''BRIEN DAN', '2750505123456', 'Morii', 'nr. 120', 'FIZICA', 'NU');
INSERT INTO SoldCalc (IDRES, IDGOS, GRUPA, DATOR, TIP) VALUES (1, 1, 'Impozit pe cladiri', 300, 'M');
INSERT INTO SoldCalc (IDRES, IDGOS, GRUPA, DATOR, TIP) VALUES (2, 1, 'Impozit pe mijloace de transport', -30, 'M');
INSERT INTO SoldCalc (IDRES, IDGOS, GRUPA, DATOR, DEPOZ, TIP) VALUES (3, 2, 'Impozit pe cladiri', 100, 300, 'M');
INSERT INTO SoldCalc (IDRES, IDGOS, GRUPA, DATOR, TIP) VALUES (4, 4, 'Impozit pe cladiri', 50, 'M');
INSERT INTO Datorii (IDDAT, IDGOS, DINDATA, GRUPA, DENUM, REST, REDUC, RESTINI, TIP) VALUES (1, 3, '2026-01-01', 'Salubritate', 'Salubritate', 40, 10, 40, 'M');
INSERT INTO Datorii (IDDAT, IDGOS, DINDATA, GRUPA, DENUM, REST, REDUC, RESTINI, TIP) VALUES (2, 3, '2026-01-01', 'Amenda', 'Amenda', 5, 20, 5, 'M');
INSERT INTO Datorii (IDDAT, IDGOS, DINDATA, GRUPA, DENUM, REST, REDUC, RESTINI, TIP) VALUES (3, 4, '2026-01-01', 'Amenda', 'Amenda', 5, 20, 5, 'M');
INSERT INTO Datorii (IDDAT, IDGOS, DINDATA, GRUPA, DENUM, SUMA, SUMA2, TIP) VALUES (4, 6, '2026-01-01', 'Salubritate', 'Salubritate', 60, 60, 'M');
