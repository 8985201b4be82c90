// Farmers as staff: hiring with the directors' jobs, names, dismissal with
// every reference following, training and promotion, and the saved record.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/farm/OfficeStaff.h"
#include "game/farm/tests/FarmerFixture.h"

namespace {

using A = Cow::Activity;
using F = Farmer;

// The job is read straight after each hire, with no step in between, so hiring itself must settle
// it. With managedFarmers at 3, list indices 1 to 3 get job 1 and index 4 onwards gets 0; index 0
// gets 0 in every case.
TEST_F(FarmerTest, HiresWithinTheDirectorsReachBecomeFreeManagedFarmers) {
  struct Case {
    uint32_t managed;
    std::vector<int32_t> jobs;  // of eight hires, in list order
  };
  const Case cases[] = {
      {0, {0, 0, 0, 0, 0, 0, 0, 0}},
      {3, {0, 1, 1, 1, 0, 0, 0, 0}},
      // Two directors: the seventh in the list still gets job 1, the eighth 0.
      {6, {0, 1, 1, 1, 1, 1, 1, 0}},
  };
  for (const Case &c : cases) {
    ResetFarm();
    accounts.managedFarmers = c.managed;
    std::vector<int32_t> jobs;
    for (int32_t i = 0; i < 8; ++i) {
      Farmer &farmer = Hire({30 + i, 0});
      EXPECT_EQ(farmer.assignedJob, farmer.job);
      jobs.push_back(farmer.job);
    }
    EXPECT_EQ(jobs, c.jobs) << "managed " << c.managed;
    // Eight hires are more than the largest reach of 6, so every managed place is filled and the
    // free count must equal managedFarmers exactly.
    EXPECT_EQ(accounts.freeFarmers, static_cast<int32_t>(c.managed)) << "managed " << c.managed;
  }
}

TEST_F(FarmerTest, TenFarmersHaveTenDifferentNamesAndThereIsNoEleventh) {
  std::set<std::u16string> names;
  // The set drops duplicates, so a size of ten below proves the names differ; the check for the
  // empty string catches a farmer left without a name.
  for (int32_t i = 0; i < 10; ++i) names.insert(Hire({30 + i, 0}).displayName.data());
  EXPECT_EQ(names.size(), 10u);
  EXPECT_EQ(names.count(u""), 0u);
  EXPECT_EQ(Farmer::Create(10, 0.0f, 0.0f, farm), nullptr) << "every name is taken";
  EXPECT_EQ(::AddFarmer(farm, 0.0f, 0.0f), nullptr);
  // The refused eleventh hire must not have been counted.
  EXPECT_EQ(accounts.farmerCount, 10u);
}

TEST_F(FarmerTest, ANewHireStandsFacingTheViewerWithABeginnersRecord) {
  Farmer &farmer = Hire({30, 0});
  EXPECT_EQ(farmer.direction, 144);
  EXPECT_EQ(farmer.x, At({30, 0}).x);
  // A target equal to the position means the new hire has nowhere to walk to.
  EXPECT_EQ(farmer.targetX, farmer.x);
  EXPECT_EQ(ShownSet(farmer), F::kWalk);
  EXPECT_EQ(farmer.salary, 150.0f);
  EXPECT_EQ(farmer.walkSpeed, 1.2f);
  // The first figure is the bar's maximum and the second its value. 12 is the sum of the four
  // skill bars, which end at 3 each.
  EXPECT_EQ(farmer.trainingBar, (SkillBar{12, 0, 42, 8, 0x222222, 255}));
  for (const SkillBar &bar : farmer.skillBars) EXPECT_EQ(bar, (SkillBar{3, 0, 20, 8, 0x222222, 255}));
  const std::vector<InfoBar> bars = farmer.InfoBars();
  ASSERT_EQ(bars.size(), 5u);
  EXPECT_EQ(bars[0].x, 614);
  EXPECT_EQ(bars[4].x, 734);
  EXPECT_EQ(bars[4].y, 498) << "bars hang 22 pixels under their buttons";
}

// Farmer 1 of 0 to 3 leaves, so 2 becomes 1 and 3 becomes 2. A cow stores its farmer as a list
// index, which therefore has to change together with the list.
TEST_F(FarmerTest, DismissalRenumbersEveryReferenceToTheFarmersThatMoveUp) {
  accounts.managedFarmers = 3;
  Cow &ledByLeaving = AddBruna({50, 0});
  Cow &milked = AddBruna({52, 0});
  Cow &ledByLast = AddBruna({54, 0});
  for (int32_t i = 0; i < 4; ++i) Hire({50 + 2 * i, 1});
  ASSERT_EQ(accounts.freeFarmers, 3);
  Farmer *leaving = farm.FarmerAt(1);
  Farmer *milking = farm.FarmerAt(2);
  Farmer *last = farm.FarmerAt(3);
  // The link between farmer and cow has two ends, cowLed or cowMilked on him and leader on the
  // cow. Both are set by hand here, so no walking is needed to get there.
  leaving->cowLed = ledByLeaving.listIndex;
  ledByLeaving.LedBy(1);
  milking->cowMilked = milked.listIndex;
  milked.activity = A::kHandMilked;
  milked.leader = 2;
  last->cowLed = ledByLast.listIndex;
  ledByLast.LedBy(3);

  RemoveFarmer(farm, 1);
  EXPECT_EQ(accounts.farmerCount, 3u);
  // Farmers 1 to 3 were all free. The reach stays at 3, but only indices 1 and 2 are left to fill
  // it.
  EXPECT_EQ(accounts.freeFarmers, 2) << "the leaving farmer's job is counted off";
  // Comparing addresses shows that the same farmer objects moved up, not copies of them.
  EXPECT_EQ(farm.FarmerAt(1), milking);
  EXPECT_EQ(farm.FarmerAt(2), last);
  EXPECT_EQ(milking->listIndex, 1);
  EXPECT_EQ(last->listIndex, 2);
  EXPECT_NE(ledByLeaving.activity, A::kLed) << "his cow goes its own way";
  EXPECT_EQ(ledByLeaving.leader, -1);
  EXPECT_EQ(milked.leader, 1);
  EXPECT_EQ(ledByLast.leader, 2);
  // The step makes the led cow follow its farmer through the stored index. A leader left at 3
  // would lie past the end of a list of three.
  Step();
  EXPECT_TRUE(errors.reports.empty()) << "a led cow still finds its farmer";
  EXPECT_EQ(ledByLast.activity, A::kLed);
}

TEST_F(FarmerTest, AfterAPromotionTheFarmersNowInTheDirectorsReachBecomeFree) {
  accounts.managedFarmers = 3;
  for (int32_t i = 0; i < 5; ++i) Hire({50 + i, 1});
  Farmer *beyond = farm.FarmerAt(4);
  ASSERT_EQ(beyond->job, F::kNoJob);
  ASSERT_EQ(accounts.freeFarmers, 3);
  // Farmer 1 becomes the second director and leaves the list.
  accounts.managedFarmers = 6;
  // Farmer 4 moves up to index 3, and no step follows, so the removal itself must hand out the job
  // he now gets.
  RemoveFarmer(farm, 1);
  EXPECT_EQ(farm.FarmerAt(3), beyond);
  EXPECT_EQ(beyond->job, F::kFree);
  EXPECT_EQ(beyond->assignedJob, F::kFree);
  EXPECT_EQ(farm.FarmerAt(0)->assignedJob, F::kNoJob) << "farmer 0 works for no director";
  EXPECT_EQ(accounts.freeFarmers, 3) << "two of the three free ones are left, and the newcomer";
}

// Farmers 1 to managedFarmers work under the directors, whatever changed the
// list or the office last; farmer 0 never does.
TEST_F(FarmerTest, FarmersOneToManagedFarmersWorkUnderTheDirectorsAfterEveryChange) {
  struct Case {
    const char *steps;  // H hire, Pn promote farmer n, Dn dismiss farmer n, F fire a director, J give a job
    int32_t managed;    // farmers with a job from the directors, free or not
    int32_t free;
  };
  // Worked through for P4 J D3: five hires less the promoted one leave farmers 0 to 3, of whom 1
  // to 3 are free. J puts farmer 1 on feeding, leaving two free, and D3 dismisses a free one: two
  // managed, one free. D1 instead dismisses the one feeding, so both who remain are free.
  const Case cases[] = {
      {"HHHHH P4", 3, 3},
      {"HHHHHH P5 H", 3, 3},
      {"HHHHHHHHH P8 P7", 6, 6},
      {"HHHHHH P5 D1", 3, 3},
      {"HHHHH P4 D0", 2, 2},
      {"HHHHH P4 J D1", 2, 2},
      {"HHHHH P4 J D3", 2, 1},
      {"HHHHHHHHH P8 P7 F", 3, 3},
      {"HHHHHHHHH P8 P7 J F", 3, 2},
      {"HHHHH P4 F", 0, 0},
      // Fired and promoted again before anyone had time to stop.
      {"HHHHHH P5 F P4", 3, 3},
  };
  for (const Case &c : cases) {
    ResetFarm();
    world.Rect(Zone::Offices) = {60, 6, 64, 10};
    world.RebuildZones();
    int32_t hired = 0;
    // The string is read one character at a time. Digits and spaces fall through to default, and
    // the digit after P or D is picked up by looking one character ahead; for the other letters
    // index holds no meaning and is not used. At the last letter the look-ahead reads the
    // terminating zero.
    for (const char *step = c.steps; *step; ++step) {
      const auto index = static_cast<int32_t>(step[1] - '0');
      switch (*step) {
        case 'H': Hire({30 + hired++, 0}); break;
        case 'P': ASSERT_TRUE(PromoteFarmer(farm, index)) << c.steps; break;
        case 'D': DismissFarmer(farm, index); break;
        case 'F': ASSERT_TRUE(FireDirector(farm)) << c.steps; break;
        case 'J': ASSERT_TRUE(GiveJob(farm, F::kFeeding)) << c.steps; break;
        default: break;
      }
    }
    int32_t managed = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(accounts.farmerCount); ++i) {
      // The test for 1 comes first and keeps farmer 0 out. The reach may be larger than the list,
      // so the loop runs over the farmers there are, not over managedFarmers.
      const bool underDirectors = i >= 1 && static_cast<uint32_t>(i) <= accounts.managedFarmers;
      // This compares two truth values, so it fails both for a managed farmer without a job and
      // for one outside the reach who kept his.
      EXPECT_EQ(farm.FarmerAt(i)->assignedJob != F::kNoJob, underDirectors) << c.steps << ": farmer " << i;
      if (farm.FarmerAt(i)->assignedJob != F::kNoJob) ++managed;
    }
    EXPECT_EQ(managed, c.managed) << c.steps;
    EXPECT_EQ(accounts.freeFarmers, c.free) << c.steps;
    // jobCounts starts at hand milking, hence the subtraction. Feeding is the only job the steps
    // give, so everyone managed who is not free must be counted there.
    EXPECT_EQ(accounts.jobCounts[F::kFeeding - F::kHandMilking], c.managed - c.free) << c.steps;
  }
}

TEST_F(FarmerTest, AJobGoesToTheFirstFreeManagedFarmerWhoTakesItUpAtOnce) {
  // The reach of 3 is not filled: with three hires only farmers 1 and 2 are managed, so two jobs
  // use up the free ones.
  accounts.managedFarmers = 3;
  for (int32_t i = 0; i < 3; ++i) Hire({50 + i, 1});
  // A new hire has not chosen his first stroll yet; a free one strolls.
  farm.FarmerAt(2)->phase = F::kStrolling;
  EXPECT_FALSE(GiveJob(farm, F::kFree)) << "job 1 is no job to give";
  // The order matters: the first call must pick farmer 1, still as he was hired, and the second
  // farmer 2, who is strolling. Both assignedJob and job are checked without a step, as job must
  // not wait for the next update.
  for (const int32_t farmer : {1, 2}) {
    ASSERT_TRUE(GiveJob(farm, F::kFeeding)) << "farmer " << farmer;
    EXPECT_EQ(farm.FarmerAt(farmer)->assignedJob, F::kFeeding);
    EXPECT_EQ(farm.FarmerAt(farmer)->job, F::kFeeding) << "farmer " << farmer << " kept strolling";
  }
  EXPECT_EQ(accounts.freeFarmers, 0);
  EXPECT_EQ(accounts.jobCounts[F::kFeeding - F::kHandMilking], 2);
  EXPECT_FALSE(GiveJob(farm, F::kBedding)) << "no managed farmer is free";
  // A refused job must leave the counts as they were.
  EXPECT_EQ(accounts.jobCounts[F::kBedding - F::kHandMilking], 0);
  EXPECT_EQ(farm.FarmerAt(0)->assignedJob, F::kNoJob) << "farmer 0 works for no director";
}

TEST_F(FarmerTest, TakingAFarmerOffAJobFreesTheFirstOnIt) {
  accounts.managedFarmers = 3;
  // Farmers 1 and 2 are both put on feeding below, so it shows which of them is taken off: the one
  // with the lower index.
  for (int32_t i = 0; i < 3; ++i) Hire({50 + i, 1});
  ASSERT_TRUE(GiveJob(farm, F::kFeeding));
  ASSERT_TRUE(GiveJob(farm, F::kFeeding));
  EXPECT_FALSE(TakeFromJob(farm, F::kBedding)) << "nobody beds";
  EXPECT_FALSE(TakeFromJob(farm, F::kNoJob));
  ASSERT_TRUE(TakeFromJob(farm, F::kFeeding));
  EXPECT_EQ(farm.FarmerAt(1)->assignedJob, F::kFree);
  EXPECT_EQ(farm.FarmerAt(2)->assignedJob, F::kFeeding);
  EXPECT_EQ(accounts.jobCounts[F::kFeeding - F::kHandMilking], 1);
  EXPECT_EQ(accounts.freeFarmers, 1);
  // The freed farmer is the one the next job goes to.
  ASSERT_TRUE(GiveJob(farm, F::kBedding));
  EXPECT_EQ(farm.FarmerAt(1)->assignedJob, F::kBedding);
}

TEST_F(FarmerTest, DismissingAFarmerLoadingInTheBarnFreesTheBarn) {
  Building &barn = PlaceStore(BuildingType::HayBarn, {30, 8}, 1, 1);
  barn.food = 100.0f;
  barn.foodCapacity = 1000.0f;
  Farmer &farmer = Hire({30, 5});
  ASSERT_TRUE(farmer.GetFood());
  // Waiting for the phase and the barn's flag together makes sure he is dismissed while he really
  // occupies the barn; otherwise the check on inUse below could pass without anything having been
  // released.
  StepUntil([&] { return farmer.phase == F::kLoadingFood && barn.inUse; }, 300, "loading");
  RemoveFarmer(farm, 0);
  EXPECT_EQ(barn.inUse, 0);
  EXPECT_EQ(accounts.farmerCount, 0u);
}

TEST_F(FarmerTest, EachSkillRaisesItsValueAndTheSalaryForItsPrice) {
  // The pointer to member lets one loop check four different fields. The raises and prices repeat
  // what SetFarmerParams sets, so the two must be changed together.
  struct Case {
    int32_t skill;
    float F::*value;
    float raise;
    float price;
  };
  const Case cases[] = {{F::kTransport, &F::foodCapacity, 25.0f, 250.0f},
                        {F::kMilkingSkill, &F::milkingSpeed, 0.01f, 350.0f},
                        {F::kCleaningSkill, &F::cleaningSpeed, 0.005f, 200.0f},
                        {F::kAffinity, &F::affinity, 0.5f, 300.0f}};
  Farmer &farmer = Hire({30, 0});
  accounts.cash = 10000.0f;
  EXPECT_FALSE(farmer.SkillOffered(F::kTransport)) << "only with a training centre";
  EXPECT_FALSE(farmer.LearnSkill(F::kTransport, accounts));
  PlaceStore(BuildingType::TrainingCentre, {32, 8}, 1, 1);
  // The salary is carried along from skill to skill, since a lesson in any of them adds 10: from
  // 150 it reaches 190 after this first round.
  float salary = farmer.salary;
  int32_t trained = 0;
  for (const Case &c : cases) {
    const float before = farmer.*c.value;
    const float cash = accounts.cash;
    ASSERT_TRUE(farmer.LearnSkill(c.skill, accounts)) << "skill " << c.skill;
    salary += 10.0f;
    ++trained;
    EXPECT_FLOAT_EQ(farmer.*c.value, before + c.raise) << "skill " << c.skill;
    EXPECT_FLOAT_EQ(farmer.salary, salary);
    EXPECT_FLOAT_EQ(accounts.cash, cash - c.price);
    EXPECT_EQ(farmer.skillBars[static_cast<size_t>(c.skill)].value, 1);
    EXPECT_EQ(farmer.trainingBar.value, trained);
  }
  // 100 is below the 250 that transport costs, and the refusal must not take any of it.
  accounts.cash = 100.0f;
  EXPECT_FALSE(farmer.LearnSkill(F::kTransport, accounts)) << "cash falls short";
  EXPECT_EQ(accounts.cash, 100.0f);

  // The eight lessons left cost 2 × (250 + 350 + 200 + 300) = 2200, so the loops below end because
  // a skill is full at 3 and not because the money runs out.
  accounts.cash = 10000.0f;
  for (const Case &c : cases) {
    // The body is empty because LearnSkill does the work in the condition; it returns false once
    // the skill can rise no further.
    while (farmer.LearnSkill(c.skill, accounts)) {
    }
    EXPECT_EQ(farmer.skillBars[static_cast<size_t>(c.skill)].value, 3) << "skill " << c.skill;
    EXPECT_FALSE(farmer.SkillOffered(c.skill));
  }
  EXPECT_EQ(farmer.trainingBar.value, 12);
  EXPECT_EQ(farmer.Medals().size(), 4u);
  // Medals follow the order of the skills, so the second one belongs to milking.
  EXPECT_EQ(farmer.Medals()[1], (F::Medal{F::kMilkingSkill, 654, 476}));
  EXPECT_TRUE(farmer.PromotionOffered());
  PlaceStore(BuildingType::Office, {34, 8}, 1, 1).directors = 3;
  EXPECT_FALSE(farmer.PromotionOffered()) << "the office has no room for a fourth director";
}

TEST_F(FarmerTest, ThePanelShowsTheLedCowAndOneLoadFoodFirstThenMilkThenStraw) {
  struct Case {
    float food, milk, straw;
    std::u16string figure;  // ends the load line; empty: no load line
  };
  const Case cases[] = {{0.0f, 0.0f, 0.0f, u""},
                        {2.5f, 3.0f, 4.0f, u" 2.50"},
                        {0.0f, 3.0f, 4.0f, u" 3.00"},
                        {0.0f, 0.0f, 4.0f, u" 4.00"}};
  Cow &cow = AddBruna({55, 0});
  Farmer &farmer = Hire({56, 0});
  for (const Case &c : cases) {
    farmer.foodCarried = c.food;
    farmer.milkCarried = c.milk;
    farmer.strawCarried = c.straw;
    std::vector<int32_t> ys;
    std::u16string load;
    // The lines are told apart by their height on the panel; the load line is the one at 382.
    for (const InfoLine &line : farmer.InfoLines(farm)) {
      ys.push_back(line.y);
      if (line.y == 382) load = line.text;
    }
    EXPECT_EQ(ys, c.figure.empty() ? (std::vector<int32_t>{300, 512}) : (std::vector<int32_t>{300, 382, 512}));
    // Any text ends with an empty string, so for the case without a load only the list of heights
    // above can fail. In the second case he holds all three goods and the line must still show the
    // food, 2.50.
    EXPECT_TRUE(load.ends_with(c.figure)) << "food " << c.food << ", milk " << c.milk;
  }
  // He still carries the last case's 4 of straw, so the number of lines is not pinned down here.
  // The cow's line is looked up as the second and the salary as the last.
  farmer.cowLed = cow.listIndex;
  cow.LedBy(0);
  const std::vector<InfoLine> lines = farmer.InfoLines(farm);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1].y, 366);
  EXPECT_TRUE(lines[1].text.ends_with(cow.displayName.data())) << "the cow he brings is named";
  EXPECT_TRUE(lines.back().text.ends_with(u" 150.00")) << "the salary";
}

// Each call fills a fresh vector through the writer, so two farmers can be compared by comparing
// what they save.
std::vector<uint8_t> Saved(const Farmer &farmer) {
  std::vector<uint8_t> bytes;
  RecordWriter w(bytes);
  farmer.Save(w);
  return bytes;
}

TEST_F(FarmerTest, AFarmerSavedAndReadBackIsByteIdentical) {
  Cow &cow = AddBruna({55, 0});
  cow.udder = 10.0f;
  Farmer &farmer = Hire({56, 0});
  farmer.job = farmer.assignedJob = F::kHandMilking;
  farmer.foodCarried = 3.5f;
  // Saving in the middle of milking gives the record a phase, a cow and a load that differ from
  // those of a new hire, so a field lost in reading is more likely to show.
  StepUntil([&] { return farmer.phase == F::kMilkingCow; }, 100, "reaching the cow");
  Step();
  const std::vector<uint8_t> bytes = Saved(farmer);
  // 192 bytes for the creature and 196 for the farmer's own block.
  ASSERT_EQ(bytes.size(), 388u);
  RecordReader r(bytes);
  const std::unique_ptr<Farmer> read = Farmer::Load(r);
  ASSERT_NE(read, nullptr);
  // Saving the farmer that was read and comparing the bytes covers every saved field without
  // naming them. The picture set is checked separately, through the frame he shows.
  EXPECT_EQ(Saved(*read), bytes);
  EXPECT_EQ(ShownSet(*read), F::kMilking) << "a farmer saved while milking shows it again";
}

TEST_F(FarmerTest, ADamagedFarmerRecordIsRefused) {
  const std::vector<uint8_t> good = Saved(Hire({30, 0}));
  // Offsets inside the own block, which starts after the creature's 192 bytes.
  constexpr size_t kOwn = 192;
  // A bar stores its maximum first and its value four bytes later. With a maximum of 3, a value of
  // 4 is out of range.
  constexpr size_t kFirstBar = kOwn + 60;
  // The phase lies at byte 192 + 180 = 372, with job and assigned job in the next two four-byte
  // fields, at 376 and 380.
  constexpr size_t kPhase = kOwn + 180;
  struct Case {
    const char *what;
    size_t offset;  // where value is written; SIZE_MAX cuts the record instead
    int32_t value;
  };
  const Case cases[] = {{"cut short", SIZE_MAX, 0},
                        {"phase 7", kPhase, 7},
                        {"job 9", kPhase + 4, 9},
                        {"assigned job -1", kPhase + 8, -1},
                        {"skill above its bar", kFirstBar + 4, 4},
                        {"bar maximum changed", kFirstBar, 30}};
  for (const Case &c : cases) {
    // Starting from a fresh copy each time leaves exactly one fault in the record, so a refusal
    // can only come from that one.
    std::vector<uint8_t> bytes = good;
    if (c.offset == SIZE_MAX) {
      bytes.resize(bytes.size() - 1);
    } else {
      // The value is written lowest byte first. Going through unsigned makes the shifts well
      // defined for -1, which becomes four bytes of 255; 30 becomes 30, 0, 0, 0.
      const auto value = static_cast<uint32_t>(c.value);
      for (size_t i = 0; i < 4; ++i) bytes[c.offset + i] = static_cast<uint8_t>(value >> (8 * i));
    }
    RecordReader r(bytes);
    EXPECT_EQ(Farmer::Load(r), nullptr) << c.what;
  }
  // The undamaged record must still load, or the refusals above would prove nothing.
  RecordReader r(good);
  EXPECT_NE(Farmer::Load(r), nullptr);
}

}  // namespace
